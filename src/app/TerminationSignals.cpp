/*
 * Routes SIGTERM and SIGINT to the UI thread through a non-blocking socket pair. The handler
 * writes the signal number as one byte, a QSocketNotifier on the read end calls readSignal, and
 * that emits terminationRequested once per byte. Only the instance whose constructor installed
 * everything restores the default handlers and closes the pair.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Shared by the handler and the installing instance; -1 while no pair is open.
int signalPipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int number)
{
    // The write may change errno under the interrupted code, so its value is put back.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Nothing else is safe in a signal handler; a full pipe already carries a pending request.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

bool installHandler(int number)
{
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(number, &action, nullptr) == 0;
}

void restoreDefault(int number)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, nullptr);
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject* parent) : QObject(parent)
{
    if (signalPipe[0] >= 0)
        return; // one instance per process
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    if (!installHandler(SIGTERM) || !installHandler(SIGINT)) {
        restoreDefault(SIGTERM);
        restoreDefault(SIGINT);
        return;
    }
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TTerminationSignals::readSignal);
}

TTerminationSignals::~TTerminationSignals()
{
    if (!m_notifier)
        return;
    restoreDefault(SIGTERM);
    restoreDefault(SIGINT);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TTerminationSignals::readSignal()
{
    unsigned char byte = 0;
    // The read end is non-blocking, so the loop stops once the pair is empty.
    while (::read(signalPipe[0], &byte, 1) == 1)
        Q_EMIT terminationRequested(int(byte));
}
