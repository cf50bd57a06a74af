#include "vannic/framework/Content/Download.h"

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Content/FileManager.h"
#include "vannic/framework/Content/FileOperations.h"

DEFINE_CLASS(Download)

namespace {

bool resumeAllowed() { return ConfigManager::instance().C_RESUME_DOWNLOAD_ALLOWED(); }

// One delegate entry: (delegate) or (delegate, datum).
Value delegateEntry(Object* delegate, const Value& delegateData) {
    return delegateData.isNil() ? Value(Array::with({Value(delegate)})) : Value(Array::with({Value(delegate), delegateData}));
}

}  // namespace

Ref<Download> Download::downloadWithUrl(const String& url, Object* delegate, const Value& delegateData) {
    Ref<Download> download = make<Download>();
    download->url_ = url;
    download->delegates_ = Set::mutableSet();
    if (delegate) download->addDelegate(delegate, delegateData);
    download->filename_ = DownloadManager::filenameFromUrl(url);
    download->loadPartialFile();
    return download;
}

void Download::addDelegate(Object* delegate, const Value& delegateData) {
    if (!delegate) return;
    if (!delegates_) delegates_ = Set::mutableSet();
    delegates_->addObject(delegateEntry(delegate, delegateData));
}

void Download::removeDelegate(Object* delegate, const Value& delegateData) {
    if (!delegate || !delegates_) return;
    Value entry = delegateEntry(delegate, delegateData);
    delegates_->removeObject(entry);
}

Ref<Array> Download::dataArrayForDelegate(const Object* delegate) const {
    if (!delegates_) return nullptr;
    Ref<Array> found;
    for (const auto& entry : *delegates_) {
        Ref<Array> pair = entry.key.as<Array>();
        if (!pair || pair->count() != 2 || (*pair)[0].object() != delegate) continue;
        if (!found) found = Array::mutableArray();
        found->addObject((*pair)[1]);
    }
    return found;
}

void Download::appendData(const Data* data) {
    if (!data_ || !data_->isMutable()) data_ = data_ ? data_->mutableCopy() : Data::mutableData();
    data_->appendData(data);
}

bool Download::hasFinishedDownloading() const { return DownloadManager::instance().isFileCached(url_); }

String Download::myPartialFilePath() const {
    return DownloadManager::tempStorageFilePath(filename_).stringByAppendingString(".tmp");
}

void Download::loadPartialFile() {
    if (!resumeAllowed()) return;
    String path = myPartialFilePath();
    if (!FileManager::fileExistsAtPath(path)) return;
    Ref<Data> bytes = Files::readFile(path.view());
    if (!bytes) return;
    data_ = bytes->mutableCopy();
    FileManager::removeFileAtPath(path);
}

void Download::savePartialFile() {
    if (!resumeAllowed() || !filename_.contains(".zip") || !data_) return;
    // The bytes as they are now: the transfer may go on appending on the main thread.
    make<WriteDataOperation>(data_->copy(), myPartialFilePath())->addToQueue(OperationQueue::globalQueue());
}

void Download::deletePartialFile() {
    if (!resumeAllowed()) return;
    String path = myPartialFilePath();
    if (FileManager::fileExistsAtPath(path)) FileManager::removeFileAtPath(path);
}

void Download::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeString(url_, "url");
    coder.encodeObject(data_, "data");
    coder.encodeInt(priority_, "priority");
    coder.encodeString(packageIdentifier_, "package");
    coder.encodeString(filename_, "filename");
}

bool Download::initWithCoder(KeyedUnarchiver& coder) {
    url_ = coder.decodeString("url");
    Ref<Data> data = coder.decodeObject("data").as<Data>();
    data_ = data ? data->mutableCopy() : Data::mutableData();
    priority_ = coder.decodeInt("priority");
    packageIdentifier_ = coder.decodeString("package");
    filename_ = coder.decodeString("filename");
    delegates_ = Set::mutableSet();
    return true;
}

String Download::description() const {
    return format("Download\n\turl: %@\n\ttargetFile: %@\n\t\n\tfilename: %@\n\tpriority: %d\n\tpackage: %@\n\twasCached: %d", url_,
                  targetFile_, filename_, priority_, packageIdentifier_, wasCached_ ? 1 : 0);
}
