#pragma once

#include <thread>

// Reads the font configuration on a second thread while the application
// object is made. The first text laid out would otherwise wait for it on the
// main thread: the configuration files and the font caches take several
// milliseconds to read. Wait() (or the destructor) returns when the reading
// is done; the font database asked after that finds it ready.
class TFontWarmUp
{
public:
    TFontWarmUp();
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp &) = delete;
    TFontWarmUp &operator=(const TFontWarmUp &) = delete;

    void Wait();

private:
    std::thread thread_;
};
