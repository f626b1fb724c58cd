#pragma once

namespace mk {

/// Holds back the libraries opened on demand by worker threads (libmpv, libcurl) while a front
/// end makes its first frame. The dynamic loader takes one library at a time: a load running
/// beside the first frame makes every GL entry point that frame resolves wait for the whole of
/// it. Open unless a front end holds it shut; thread-safe.
class LoadGate {
public:
    /// Shut while one lives and is not opened; its end opens it, so a front end that stops before
    /// its first frame leaves no worker waiting (make it after the program, which joins them).
    class Shut {
    public:
        Shut();
        ~Shut();
        Shut(const Shut&) = delete;
        Shut& operator=(const Shut&) = delete;
        /// Opens it now (the first frame is shown); the end of this one then does nothing.
        void open();

    private:
        bool open_ = false;
    };

    /// Returns once the gate is open (a worker about to open a library).
    static void waitOpen();
    static bool isOpen();
};

} // namespace mk
