#include "vannic/framework/Images/Q7iConverter.h"

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Content/DownloadManager.h"

DEFINE_CLASS(Convert)
DEFINE_CLASS(Q7iConverter)

// ---- Convert ----

Ref<Convert> Convert::convertWithUrl(const String& url, Object* delegate) {
    Ref<Convert> job = make<Convert>();
    job->inputUrl_ = url;
    if (delegate) job->delegates_->addObject(Value(delegate));
    job->fileName_ = DownloadManager::filenameFromUrl(url).stringByAppendingString(".q7i");
    return job;
}

bool Convert::hasFinishedConverting() const { return Q7iConverter::instance().isFileCached(inputUrl_); }

void Convert::setQ7iFile(const Ref<Q7i>& image) { q7iFile_ = image; }

// ---- Q7iConverter ----

Q7iConverter::Q7iConverter() : convertInProgress_(Dictionary::mutableDictionary(10)) { preCreateCacheDirectories(); }

String Q7iConverter::savedFileDirectory(const String& /*name*/) { return DownloadManager::convertedImageDirectory(); }

void Q7iConverter::preCreateCacheDirectories() {
    const String directory = savedFileDirectory();
    if (!Files::isDirectory(directory.view()) && !Files::createDirectories(directory.view()))
        LOG_DIAG("Q7iConverter: cannot create %@", directory);
}

String Q7iConverter::metadataFilePath() {
    const String version = ConfigManager::instance().C_CLIENT_VERSION();
    return format("%@/convert_metadata_%@", DownloadManager::cachePath(),
                  version.isNil() ? String("") : version.stringByReplacingOccurrencesOfString(".", "_"));
}

String Q7iConverter::convertedFilePath(const String& fileName) { return DownloadManager::pathForFullUrl(fileName, true); }

Ref<Dictionary> Q7iConverter::savedFileData(const String& name, const String& location) {
    return Dictionary::mutableWith({{"name", Value(name)}, {"location", Value(location)}});
}

Ref<Convert> Q7iConverter::jobFor(const String& url) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return convertInProgress_->objectForKey(url).as<Convert>();
}

bool Q7iConverter::isFileCached(const String& url) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !url.isNil() && !savedFiles_->objectForKey(url).isNil();
}

String Q7iConverter::getCachedFile(const String& url) const {
    Ref<Dictionary> record;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        record = url.isNil() ? nullptr : savedFiles_->dictionaryForKey(url);
    }
    if (!record || record->stringForKey("location") != "cache") return String();
    return convertedFilePath(record->stringForKey("name"));
}

bool Q7iConverter::isConvertStarted(const String& url) const {
    Ref<Convert> job = jobFor(url);
    return job && job->hasStarted();
}

void Q7iConverter::convertToQ7iForUrl(const String& url, Object* delegate) {
    if (url.isEmpty()) return;
    if (Ref<Convert> running = jobFor(url); running && running->hasStarted()) {
        if (delegate) running->delegates()->addObject(Value(delegate));
        return;
    }
    Ref<Convert> job = Convert::convertWithUrl(url, delegate);
    job->setHasStarted(true);
    job->setWasCached(false);
    const String recorded = getCachedFile(url);
    if (!recorded.isEmpty()) {
        job->setWasCached(true);
        job->setTargetFile(recorded);
    } else {
        const String path = convertedFilePath(job->fileName());
        if (Files::fileExists(path.view())) {
            job->setWasCached(true);
            job->setTargetFile(path);
            std::lock_guard<std::mutex> lock(mutex_);
            savedFiles_->setObject(Value(savedFileData(job->fileName(), "cache")), url);
        }
    }
    if (job->wasCached()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            convertInProgress_->removeObjectForKey(url);
        }
        notifyDelegatesOfConvertComplete(job.get());
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!convertInProgress_->objectForKey(url).isNil()) return;
        convertInProgress_->setObject(Value(job), url);
    }
    startConvert(job.get());
}

void Q7iConverter::startConvert(Convert* job) {
    if (!job) return;
    DownloadManager::instance().loadFile(job->inputUrl(), this, Value(Dictionary::mutableWith({{"converter", Value(job)}})));
}

void Q7iConverter::endJob(const String& url) {
    std::lock_guard<std::mutex> lock(mutex_);
    convertInProgress_->removeObjectForKey(url);
}

void Q7iConverter::downloadComplete(Download* download) {
    if (!download) return;
    Ref<Array> entries = download->dataArrayForDelegate(this);
    if (!entries) return;
    for (const Value& entry : *entries) {
        Ref<Dictionary> data = entry.as<Dictionary>();
        Ref<Convert> job = data ? data->objectForKey("converter").as<Convert>() : nullptr;
        // A download recorded under another address is not this job's.
        if (!job || download->url() != job->inputUrl()) continue;
        const String source = download->targetFile();
        if (source.isEmpty() || !Q7i::isIrregularGraphicsFormat(source)) {
            LOG_DIAG("Q7iConverter: nothing to convert for %@", job->inputUrl());
            endJob(job->inputUrl());
            continue;
        }
        const bool bundled = download->isBundled();
        Ref<Q7iConverter> self(this);
        OperationQueue::globalQueue().addOperation([self, job, source, bundled] {
            Ref<Q7i> image = Q7i::initWithFile(source, bundled);
            if (!image || image->errorLoading()) {
                LOG_DIAG("Q7iConverter: %@ does not decode", job->inputUrl());
                RunLoop::main().perform([self, job] { self->endJob(job->inputUrl()); });
                return;
            }
            job->setQ7iFile(image);
            self->completeConvert(job.get());
        });
    }
}

void Q7iConverter::downloadErrorNotification(Download* download, const String& reason) {
    if (!download) return;
    Ref<Array> entries = download->dataArrayForDelegate(this);
    if (!entries) return;
    LOG_DIAG("Q7iConverter: %@ failed: %@", download->url(), reason);
    UIImage::reportMissing(download->filename(), className());
    for (const Value& entry : *entries) {
        Ref<Dictionary> data = entry.as<Dictionary>();
        if (Ref<Convert> job = data ? data->objectForKey("converter").as<Convert>() : nullptr) endJob(job->inputUrl());
    }
}

void Q7iConverter::completeConvert(Convert* job) {
    Ref<Convert> held(job);
    held->setTargetFile(convertedFilePath(held->fileName()));
    const bool written = held->q7iFile() && held->q7iFile()->writeToFile(held->targetFile());
    if (written) {
        std::lock_guard<std::mutex> lock(mutex_);
        savedFiles_->setObject(Value(savedFileData(held->fileName(), "cache")), held->inputUrl());
    } else {
        LOG_DIAG("Q7iConverter: cannot write %@", held->targetFile());
    }
    held->setQ7iFile(nullptr);
    Ref<Q7iConverter> self(this);
    RunLoop::main().perform([self, held, written] {
        if (written) self->notifyDelegatesOfConvertComplete(held.get());
        self->endJob(held->inputUrl());
    });
}

void Q7iConverter::notifyDelegatesOfConvertComplete(Convert* job) {
    if (!job) return;
    Ref<Array> delegates = job->delegates()->copy();
    for (const Value& value : *delegates)
        if (auto* delegate = dynamic_cast<ConvertDelegate*>(value.object())) delegate->convertComplete(job);
}
