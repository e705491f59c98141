#include "Listener.h"

#include <cerrno>
#include <poll.h>
#include <string>

namespace iremoted {

namespace {

bool writeLines(const std::vector<std::string>& lines, std::FILE* out) {
    for (const std::string& line : lines) {
        if (std::fputs(line.c_str(), out) == EOF || std::fputc('\n', out) == EOF)
            return false;
    }
    return lines.empty() || std::fflush(out) == 0;
}

} // namespace

ListenEnd listen(std::vector<MediaKeyReader>& readers, std::FILE* out, const sigset_t* waitMask,
                 const volatile std::sig_atomic_t& stop) {
    std::vector<pollfd> waits;
    while (!readers.empty()) {
        if (stop)
            return ListenEnd::Stopped;
        waits.clear();
        for (const MediaKeyReader& reader : readers)
            waits.push_back({reader.fd(), POLLIN, 0});
        if (::ppoll(waits.data(), waits.size(), nullptr, waitMask) < 0) {
            if (errno == EINTR)
                continue;
            return ListenEnd::DevicesGone;
        }
        std::vector<std::string> lines;
        std::vector<MediaKeyReader> remaining;
        remaining.reserve(readers.size());
        for (std::size_t i = 0; i < readers.size(); ++i) {
            const short events = waits[i].revents;
            bool gone = (events & POLLNVAL) != 0;
            if (!gone && (events & (POLLIN | POLLHUP | POLLERR)) != 0)
                gone = readers[i].readAvailable(lines) == MediaKeyReader::Status::Gone;
            if (!gone)
                remaining.push_back(std::move(readers[i]));
        }
        readers = std::move(remaining);
        if (!writeLines(lines, out))
            return ListenEnd::OutputClosed;
    }
    return ListenEnd::DevicesGone;
}

} // namespace iremoted
