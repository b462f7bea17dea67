// Holds the saver's single-instance guard as a running saver would, prints
// "held" and waits to be killed. Used to test a second saver start.
#include <cstdio>

#ifdef _WIN32
#include <windows.h>

int main() {
    // The same call a saver makes, with the name written out here on purpose.
    HANDLE semaphore = CreateSemaphoreA(nullptr, 0, 1, "ScreensaverSemaphore");
    if (semaphore == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) {
        std::printf("not held\n");
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(INFINITE);
}

#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "main/linux/Guard.h"

int main() {
    const std::string path = SaverGuardPlace(std::getenv("DISPLAY")).Path();
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        std::printf("not held: %s\n", path.c_str());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    for (;;) pause();
}
#endif
