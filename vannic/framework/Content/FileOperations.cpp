#include "vannic/framework/Content/FileOperations.h"

#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Content/Download.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Content/FileManager.h"
#include "vannic/framework/Content/PathText.h"
#include "vannic/framework/Content/ZipArchive.h"

Ref<Operation> FileOperation::addToQueue(OperationQueue& queue) {
    Ref<FileOperation> self(this);
    return queue.addOperation([self](const Operation& running) { self->main(running); });
}

void FileOperation::report(const Ref<Object>& delegate, std::function<void(FileOperationDelegate&)> call) const {
    if (!delegate) return;
    RunLoop::main().perform(delegate.get(), [delegate, call = std::move(call)] {
        if (auto* target = dynamic_cast<FileOperationDelegate*>(delegate.get())) call(*target);
        else LOG_DIAG("%s does not take file-operation reports", delegate->className());
    });
}

// ---- WriteDataOperation ----

WriteDataOperation::WriteDataOperation(Ref<Data> data, String targetFile, Ref<Object> delegate, Value delegateParams)
    : data_(std::move(data)), targetFile_(std::move(targetFile)), delegate_(std::move(delegate)), delegateParams_(std::move(delegateParams)) {}

void WriteDataOperation::main(const Operation& running) {
    bool cancelledBefore = running.isCancelled();
    bool written = false;
    if (!targetFile_.isEmpty() && data_ && data_->length() > 0) {
        // One more try: a write can fail for a passing reason (a full disk being cleared).
        bool wrote = Files::writeFileAtomically(targetFile_.view(), data_.get()) ||
                     Files::writeFileAtomically(targetFile_.view(), data_.get());
        written = wrote && Files::fileExists(targetFile_.view()) && !cancelledBefore;
    }
    bool complete = written && !running.isCancelled();
    Value params = delegateParams_;
    report(delegate_, [complete, params](FileOperationDelegate& d) {
        if (complete) d.writeDataOperationComplete(params);
        else d.writeDataOperationFailed(params);
    });
}

// ---- UnzipFileOperation ----

UnzipFileOperation::UnzipFileOperation(String targetFile, String targetPath, bool shouldDeleteOriginalFile, Ref<Object> delegate,
                                       Value delegateParams)
    : targetFile_(std::move(targetFile)),
      targetPath_(std::move(targetPath)),
      deleteOriginalFile_(shouldDeleteOriginalFile),
      delegate_(std::move(delegate)),
      delegateParams_(std::move(delegateParams)) {
    if (Download* download = delegateParams_.ptr<Download>()) package_ = download->packageIdentifier();
    contentVersion_ = ContentContext::contentVersion();
}

bool UnzipFileOperation::unpackAndMove() {
    if (!ZipArchive::unzipFileAtPath(targetFile_, targetPath_)) return false;
    Ref<Dictionary> metadata = Dictionary::mutableDictionary();
    Ref<Array> entries = FileManager::contentsOfDirectoryAtPath(targetPath_);
    if (!entries) entries = Array::array();
    for (const Value& entry : *entries) {
        String name = PathText::lastPathComponent(entry.string().view());
        if (!name.contains(".")) continue;  // left where it is
        String source = Files::join(targetPath_, name);
        String destination = DownloadManager::pathForFullUrl(name, false, contentVersion_);
        if (FileManager::fileExistsAtPath(destination)) FileManager::removeFileAtPath(destination);
        if (!FileManager::moveFileAtPath(source, destination)) {
            LOG_DIAG("Unzip: cannot move %@ to %@", source, destination);
            return false;
        }
        metadata->setObject(ContentServices::instance().imageUrlWithFileName(name, package_), name);
    }
    if (deleteOriginalFile_) FileManager::removeFileAtPath(targetFile_);
    return DownloadManager::archiveZipMetaData(metadata, targetFile_);
}

void UnzipFileOperation::main(const Operation& running) {
    bool complete = unpackAndMove();
    if (!complete) FileManager::removeFileAtPath(targetFile_);
    Value params = delegateParams_;
    report(delegate_, [complete, params](FileOperationDelegate& d) {
        if (complete) d.unzipFileOperationComplete(params);
        else d.unzipFileOperationFailed(params);
    });
}

// ---- Md5ChecksumOperation ----

Md5ChecksumOperation::Md5ChecksumOperation(String targetFile, std::function<void(const String& digest)> delegateBlock)
    : targetFile_(std::move(targetFile)), delegateBlock_(std::move(delegateBlock)) {}

void Md5ChecksumOperation::main(const Operation& running) {
    String digest = FileManager::fileExistsAtPath(targetFile_) ? StringUtilPal::stringWithMD5OfFilePath(targetFile_) : String();
    if (!delegateBlock_) return;
    RunLoop::main().perform([block = delegateBlock_, digest] { block(digest); });
}

// ---- DeleteDataOperation ----

void DeleteDataOperation::main(const Operation& running) {
    if (!running.isCancelled()) FileManager::removeFileAtPath(targetFile_);
}
