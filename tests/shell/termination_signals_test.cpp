// A termination signal ends the program as "退出程序" does, also one that
// comes during start-up, before the main window exists.
#include <chrono>
#include <csignal>

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "shell/TerminationSignals.h"

#ifndef _WIN32
TEST(TerminationSignals, OneCaughtBeforeTheMainWindowExistsClosesItOnceItIsThere)
{
    lex::catchTerminationSignals();
    ASSERT_EQ(std::raise(SIGTERM), 0);  // the test goes on: the signal is caught, not fatal
    QWidget window;
    window.show();
    lex::closeOnTerminationSignals(&window);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (window.isVisible() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(window.isVisible());
}
#endif
