#include "engine/net/WebBrowser.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"

namespace Engine {

namespace {
std::string& OpenerProgram() {
    static std::string program = "xdg-open";
    return program;
}
}  // namespace

void WebBrowser::SetOpener(std::string program) { OpenerProgram() = std::move(program); }
const std::string& WebBrowser::Opener() { return OpenerProgram(); }

bool WebBrowser::IsOpenable(const std::string& url) {
    // Checked by hand, not with std::regex: its matcher recurses once per character and a long address
    // overflowed the stack. Nothing a person clicks in the game comes near this length.
    constexpr size_t maxLength = 4096;
    if (url.size() > maxLength) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    const size_t hostStart = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
    if (hostStart == 0) return false;
    const size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
    return hostEnd > hostStart;  // a host, then anything (control characters were refused above)
}

bool WebBrowser::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("Not opening \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    // The grandchild runs the opener, so the game never leaves a zombie behind; a close-on-exec pipe carries
    // back the errno of a failed exec (nothing arrives when the exec worked).
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        Log::Warning(std::string("Cannot open a web address: ") + std::strerror(errno));
        return false;
    }
    const std::string program = Opener();
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        Log::Warning(std::string("Cannot open a web address: ") + std::strerror(errno));
        return false;
    }
    if (child == 0) {
        close(pipeFds[0]);
        setsid();
        const pid_t grandchild = fork();
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
        }
        char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
        execvp(argv[0], argv);
        const int error = errno;
        [[maybe_unused]] ssize_t written = write(pipeFds[1], &error, sizeof error);
        _exit(127);
    }
    close(pipeFds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int execError = 0;
    ssize_t got;
    do got = read(pipeFds[0], &execError, sizeof execError);
    while (got < 0 && errno == EINTR);
    close(pipeFds[0]);
    if (got == static_cast<ssize_t>(sizeof execError)) {
        Log::Warning("Cannot start " + program + ": " + std::strerror(execError));
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Warning("Cannot start " + program + " for a web address");
        return false;
    }
    return true;
}

}  // namespace Engine
