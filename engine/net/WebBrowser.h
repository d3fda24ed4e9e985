#pragma once
/// Opens a web address in the desktop's browser, through its opener program (xdg-open), started directly with
/// the address as its one argument: no shell ever sees the address.
#include <string>

namespace Engine {

class WebBrowser {
public:
    /// True when the address is http:// or https:// with a host, and has no spaces or control characters.
    static bool IsOpenable(const std::string& url);
    /// Starts the opener and returns without waiting for the browser. False, with a logged warning, when the
    /// address is refused or the opener cannot be started.
    static bool Open(const std::string& url);
    /// The program that opens addresses ("xdg-open" unless changed; tests put a recorder here).
    static void SetOpener(std::string program);
    static const std::string& Opener();
};

}  // namespace Engine
