#pragma once
// Reads a cached picture off the main thread: decodes the image cache's own file for an
// address (not targetFile, which only travels with the operation), stores it in the memory cache (waiting on the main thread) and then offers it
// to a holder with the ticket it was given, so a holder asked again meanwhile keeps its
// newer picture. A cancelled operation stops silently at each step.

#include <cstdint>

#include "vannic/framework/Content/FileOperations.h"

class ViewHolder;

class ReadImageToCacheOperation : public FileOperation {
public:
    ReadImageToCacheOperation(String targetFile, Ref<ViewHolder> holder, String url, uint32_t sequence);
    void main(const Operation& running) override;

    const String& targetFile() const { return targetFile_; }
    const Ref<ViewHolder>& holder() const { return holder_; }
    const String& url() const { return url_; }
    uint32_t sequence() const { return sequence_; }

private:
    String targetFile_;
    Ref<ViewHolder> holder_;
    String url_;
    uint32_t sequence_;
    String cachePath_;  // the image cache's own file for the address
};
