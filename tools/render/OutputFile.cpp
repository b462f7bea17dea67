#include "tools/render/OutputFile.h"

#include <cerrno>
#include <cstring>

#include "tools/render/Interrupt.h"
#include "tools/render/UsageError.h"

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace render {

namespace {

int ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

// Renames over an existing target, as POSIX rename does.
bool ReplaceFile(const std::string& from, const std::string& to, std::string& why) {
#ifdef _WIN32
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD code = GetLastError();
    char text[256] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, sizeof text,
                   nullptr);
    why = text;
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == '.')) why.pop_back();
    if (why.empty()) why = "Windows error " + std::to_string(code);
    return false;
#else
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    why = std::strerror(errno);
    return false;
#endif
}

// A short name in the target's folder, so the rename stays on one file system
// and a target name of the longest length the folder allows still works.
std::string TemporaryNameFor(const std::string& target) {
#ifdef _WIN32
    const std::size_t slash = target.find_last_of("/\\:");
#else
    const std::size_t slash = target.find_last_of('/');
#endif
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    return folder + ".veltrane-render." + std::to_string(ProcessId()) + ".part";
}

}  // namespace

OutputFile::OutputFile(const std::string& target) : target_(target), temporary_(TemporaryNameFor(target)) {
    SetInterruptedTemporary(temporary_.c_str());  // before the file exists, so no moment is uncovered
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (file_ == nullptr) {
        const int code = errno;
        SetInterruptedTemporary(nullptr);
        throw UsageError("cannot write " + target_ + ": " + std::strerror(code));
    }
}

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Write(const void* data, std::size_t size) {
    if (file_ == nullptr || !writeError_.empty()) return false;
    errno = 0;
    if (std::fwrite(data, 1, size, file_) == size) return true;
    writeError_ = errno != 0 ? std::strerror(errno) : "write failed";
    return false;
}

void OutputFile::Fail(const std::string& why) {
    Discard();
    throw UsageError("cannot write " + target_ + ": " + why);
}

void OutputFile::Commit(bool encoded) {
    if (file_ == nullptr) throw UsageError("cannot write " + target_ + ": already closed");
    if (!writeError_.empty()) Fail(writeError_);
    if (!encoded) Fail("the picture could not be encoded");
    errno = 0;
    // Buffered bytes may only fail here (a full disk shows at flush or close).
    const bool flushed = std::fflush(file_) == 0;
    const int flushErrno = errno;
    const bool closed = std::fclose(file_) == 0;
    const int closeErrno = errno;
    file_ = nullptr;
    if (!flushed || !closed) {
        const int code = flushErrno != 0 ? flushErrno : closeErrno;
        Fail(code != 0 ? std::strerror(code) : "write failed");
    }
    std::string why;
    if (!ReplaceFile(temporary_, target_, why)) Fail(why);
    SetInterruptedTemporary(nullptr);  // after the rename: until then the name may still exist
    temporary_.clear();
}

void OutputFile::Discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        SetInterruptedTemporary(nullptr);
        temporary_.clear();
    }
}

}  // namespace render
