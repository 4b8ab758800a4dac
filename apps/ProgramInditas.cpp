#include "apps/ProgramInditas.h"

#include "datastore/konstansok.h"
#include "datastore/splash.h"
#include "services/nyelv_rutinok.h"
#include "services/szin_rutinok.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

ProgramInditas::~ProgramInditas() { DestroyScreens(); }

bool ProgramInditas::LoadStartupLanguage() { return ::LoadStartupLanguage(); }

int ProgramInditas::ScreenCount() const { return 1; }

void ProgramInditas::ShowSplash(int maximum) { ::ShowSplash(maximum); }
void ProgramInditas::StepSplash() { ::StepSplash(); }
void ProgramInditas::CloseSplash() { ::CloseSplash(); }

void ProgramInditas::CreateScreens(const std::function<void()>& step) {
    step();
    auto main = std::make_unique<QMainWindow>();
    main->setObjectName(QStringLiteral("_zetu"));
    main->setWindowTitle(QString::fromUtf8(konstansok::PROGRAM_CIM));
    auto* host = new QLabel(main.get());
    host->setObjectName(QStringLiteral("host"));
    host->setAlignment(Qt::AlignCenter);
    main->setCentralWidget(host);
    main->resize(800, 600);
    screens_.push_back(std::move(main));
}

void ProgramInditas::TranslateApplication() {
    QObjectList windows;
    for (const auto& s : screens_) windows << s.get();
    ::TranslateApplication(windows);
}

void ProgramInditas::LoadColours() { colorsLoaded_ = true; }

void ProgramInditas::ShowScreen(int code) {
    if (auto* main = qobject_cast<QMainWindow*>(MainWindow()))
        if (auto* host = main->findChild<QLabel*>(QStringLiteral("host"))) host->setText(QString::number(code));
}

void ProgramInditas::ShowMainWindow() {
    if (QWidget* w = MainWindow()) w->show();
}

void ProgramInditas::StoreColours() {}

void ProgramInditas::SaveLanguageChoice() { ::SaveLanguageChoice(); }

void ProgramInditas::DestroyScreens() {
    while (!screens_.empty()) screens_.pop_back();
}
