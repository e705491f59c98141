#pragma once

#include <string>
#include <vector>

namespace iremoted {

// One input device opened for reading without blocking (an event device, or a pipe in tests): turns
// the key events it delivers into the lines of the media keys pressed.
class MediaKeyReader {
public:
    // Takes over the descriptor and closes it at the end. name is the folder entry the device was
    // opened from ("event3"), by which a device already held is known again.
    explicit MediaKeyReader(int fd, std::string name = {});
    ~MediaKeyReader();
    MediaKeyReader(MediaKeyReader&& other) noexcept;
    MediaKeyReader& operator=(MediaKeyReader&& other) noexcept;
    MediaKeyReader(const MediaKeyReader&) = delete;
    MediaKeyReader& operator=(const MediaKeyReader&) = delete;

    int fd() const { return mFd; }
    const std::string& name() const { return mName; }

    enum class Status { Open, Gone };
    // Reads everything available now and appends one line per media key press (held keys
    // repeating and releases write nothing). Gone when the device went away (unplugged, or the
    // other end of a pipe closed) or can no longer be read.
    Status readAvailable(std::vector<std::string>& lines);

private:
    void takeRecords(std::vector<std::string>& lines);

    int mFd = -1;
    std::string mName;
    // The start of a record that has not fully arrived yet.
    std::string mPending;
};

} // namespace iremoted
