#include "shell/TerminationSignals.h"

#ifndef _WIN32
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>
#endif

namespace lex {

#ifndef _WIN32

namespace {

int wakeReader = -1, wakeWriter = -1;

// All a signal handler may do here: write a byte.
void wakeMessageLoop(int)
{
    // write() may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeWriter, &byte, 1);
    errno = saved;
}

}  // namespace

void catchTerminationSignals()
{
    int ends[2];
    if (wakeWriter >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        return;
    wakeReader = ends[0];
    wakeWriter = ends[1];
    struct sigaction action { };
    action.sa_handler = wakeMessageLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

void closeOnTerminationSignals(QWidget* mainWindow)
{
    catchTerminationSignals();
    if (wakeReader < 0)
        return;
    // A byte already waiting (a signal during start-up) makes it ready at once.
    auto* notifier = new QSocketNotifier(wakeReader, QSocketNotifier::Read, mainWindow);
    QObject::connect(notifier, &QSocketNotifier::activated, mainWindow,
                     [reader = wakeReader, window = QPointer<QWidget>(mainWindow)] {
                         char bytes[16];
                         while (::read(reader, bytes, sizeof bytes) > 0) { }
                         if (window)
                             window->close();
                     });
}

#else

// A Windows program gets no such signals; its session ends it through its windows.
void catchTerminationSignals() { }
void closeOnTerminationSignals(QWidget*) { }

#endif

}  // namespace lex
