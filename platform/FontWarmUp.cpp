#include "FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

TFontWarmUp::TFontWarmUp()
{
    try {
        // The library keeps one configuration for the process; made here, it
        // is the one the font database takes up later (a second reader at
        // the same time would make its own and let one of them go).
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: the font database reads it when first asked.
    }
}

TFontWarmUp::~TFontWarmUp() { Wait(); }

void TFontWarmUp::Wait()
{
    if (thread_.joinable())
        thread_.join();
}
