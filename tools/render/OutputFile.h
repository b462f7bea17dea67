#pragma once
// A picture file that appears whole or not at all: the bytes go to a
// temporary file beside the target, which is renamed over the target only
// when everything has been written. Anything else removes the temporary file.
#include <cstdio>
#include <string>

#include "tools/render/PictureWriters.h"

namespace render {

class OutputFile : public ByteSink {
public:
    // Throws UsageError when the temporary file cannot be created.
    explicit OutputFile(const std::string& target);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Write(const void* data, std::size_t size) override;
    // Closes and renames onto the target; throws UsageError on any failure,
    // also when the writer reports that it could not finish (encoded false).
    void Commit(bool encoded = true);
    // Closes and removes the temporary file (also done by the destructor).
    void Discard();

    const std::string& TemporaryName() const { return temporary_; }

private:
    [[noreturn]] void Fail(const std::string& why);

    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    std::string writeError_;  // the first failed write, empty while all went well
};

}  // namespace render
