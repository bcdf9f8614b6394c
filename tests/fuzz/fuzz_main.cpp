// One libFuzzer target: LEX_FUZZ_KIND names an activity whose data it
// feeds, or LEX_FUZZ_TARGET an entry of FuzzTargets.h.
#include <QGuiApplication>

#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Fonts and painting need an application; there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
#ifdef LEX_FUZZ_KIND
    return lex::fuzz::activityData(LEX_FUZZ_KIND, data, size);
#else
    return LEX_FUZZ_TARGET(data, size);
#endif
}
