// Explanatory rich texts: any bytes must read without a crash.
#include "engine/richtext/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    // Set before the application is built, the environment variable picks the offscreen platform,
    // so no display is needed. The application is created once and kept for every run.
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    // A fresh document each run, so no text from an earlier input remains.
    QTextDocument doc;
    RtfReader::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &doc);
    return 0;
}
