#pragma once
// File work that runs off the main thread and reports back to it: writing downloaded
// files, unpacking zip archives, digesting and deleting files. Downloads are written and
// digested on OperationQueue::globalQueue(), archives unpacked one at a time on
// OperationQueue::serialOperationQueue().

#include <functional>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/OperationQueue.h"

// Told on the main thread, with the operation's delegate parameters, how the work ended.
class FileOperationDelegate {
public:
    virtual ~FileOperationDelegate() = default;
    virtual void writeDataOperationComplete(const Value& params) {}
    virtual void writeDataOperationFailed(const Value& params) {}
    virtual void unzipFileOperationComplete(const Value& params) {}
    virtual void unzipFileOperationFailed(const Value& params) {}
};

class FileOperation : public Object {
public:
    // The work; `running` tells whether the operation has been cancelled.
    virtual void main(const Operation& running) = 0;
    Ref<Operation> addToQueue(OperationQueue& queue);

protected:
    // Runs the report on the main thread without waiting; the delegate is kept alive
    // until then. Nothing happens without a delegate.
    void report(const Ref<Object>& delegate, std::function<void(FileOperationDelegate&)> call) const;
};

class WriteDataOperation : public FileOperation {
public:
    // The operation writes the bytes the data object holds when it runs: a caller that
    // goes on changing the data hands over a copy. The delegate should be a
    // FileOperationDelegate.
    WriteDataOperation(Ref<Data> data, String targetFile, Ref<Object> delegate = nullptr, Value delegateParams = Value());
    void main(const Operation& running) override;

    const Ref<Data>& data() const { return data_; }
    const String& targetFile() const { return targetFile_; }

private:
    Ref<Data> data_;
    String targetFile_;
    Ref<Object> delegate_;
    Value delegateParams_;
};

// Unpacks a zip archive into a directory, then moves every top-level entry with an
// extension to its content cache path and records those names in the archive's
// metadata. An archive with an entry that would land outside the directory (an absolute
// name or a ".." component) is refused as a whole before anything is written.
class UnzipFileOperation : public FileOperation {
public:
    // The package identifier of the Download in delegateParams, and the content version,
    // are taken now, on the caller's thread.
    UnzipFileOperation(String targetFile, String targetPath, bool shouldDeleteOriginalFile, Ref<Object> delegate = nullptr,
                       Value delegateParams = Value());
    void main(const Operation& running) override;

    const String& targetFile() const { return targetFile_; }
    const String& targetPath() const { return targetPath_; }
    bool deleteOriginalFile() const { return deleteOriginalFile_; }

private:
    bool unpackAndMove();
    String targetFile_;
    String targetPath_;
    bool deleteOriginalFile_;
    Ref<Object> delegate_;
    Value delegateParams_;
    String package_;
    String contentVersion_;
};

class Md5ChecksumOperation : public FileOperation {
public:
    // The block gets the lower-case hexadecimal MD5 of the file (nil when unreadable) on
    // the main thread.
    Md5ChecksumOperation(String targetFile, std::function<void(const String& digest)> delegateBlock);
    void main(const Operation& running) override;

private:
    String targetFile_;
    std::function<void(const String&)> delegateBlock_;
};

class DeleteDataOperation : public FileOperation {
public:
    explicit DeleteDataOperation(String targetFile) : targetFile_(std::move(targetFile)) {}
    void main(const Operation& running) override;

private:
    String targetFile_;
};
