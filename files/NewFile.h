#pragma once

#include "files/Descriptor.h"
#include "files/Destination.h"

#include <string>
#include <string_view>

#include <sys/stat.h>

namespace files {

// The new file in the destination's folder. It has no name while it is written, where the file
// system allows that, so that nothing is left behind when the program ends half-way; otherwise, and
// once complete, it has a temporary name, which it removes again unless it was put in place, and
// which an ending signal removes too. Only the file it made is ever removed under that name.
class NewFile {
  public:
    enum class Kind { Unnamed, Named };

    // Made with the owner, group and mode of the file it replaces, as far as the file system
    // keeps them and the caller may set them.
    NewFile(const Destination& destination, Kind kind, const std::string& path);

    const std::string& name() const { return name_.text; }
    // Whether the temporary name still names this file, and not what another program put there.
    bool holdsItsName() const;
    // Put in place, or left to whatever the name now holds: the temporary name is no longer the
    // file's.
    void release() { name_.release(); }

    // Every byte, a short write tried again for the rest, so that the reason of a failure (a full
    // disk, the file-size limit) comes from the write that failed.
    void write(std::string_view bytes);

    // On disk, and closed; an unnamed file gets its temporary name now. False, with nothing
    // named, when the system can link no unnamed file into a folder.
    bool complete();

  private:
    bool isNamed() const { return !name_.text.empty(); }
    void createNamed();
    bool linkUnnamed();
    void keepOwnerAndMode(const struct stat& older);

    // Removed when it goes, also when the file's constructor fails half-way, unless released or
    // holding something else; recorded for the ending signals meanwhile.
    struct TemporaryName {
        explicit TemporaryName(const NewFile& inFile);
        TemporaryName(const TemporaryName&) = delete;
        TemporaryName& operator=(const TemporaryName&) = delete;
        ~TemporaryName();

        // Called with the ending signals held, just after the name was made.
        void adopt(const std::string& name);
        void release();

        const NewFile& file;
        std::string text;
    };

    const Destination& destination_;
    int folder_;
    const std::string& path_;
    Descriptor file_;
    // The file written, to tell it from anything else under its name.
    struct stat identity_ {};
    TemporaryName name_{*this};
};

} // namespace files
