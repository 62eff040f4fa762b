/*
 * Judges an open file by its kind and size, then its ELF header, its header tables and its
 * loadable segments, and returns the first fault as a message. The order matters: each step relies
 * on what the earlier ones established, such as a table lying inside the file before it is read.
 * All reads go by explicit offset, so the descriptor's own position is neither used nor moved.
 */
#include "files/SharedObjectCheck.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace files {
namespace {

// The headers of this machine's own class: a module of the other class could never be loaded.
#if UINTPTR_MAX == UINT64_MAX
using FileHeader = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
using SectionHeader = Elf64_Shdr;
constexpr unsigned char nativeClass = ELFCLASS64;
#else
using FileHeader = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
using SectionHeader = Elf32_Shdr;
constexpr unsigned char nativeClass = ELFCLASS32;
#endif

// No module of ours comes near this; a bigger file is not one.
constexpr std::uint64_t largestPlausibleSize = std::uint64_t{1} << 30;

// Called only for what is not a regular file; a socket, for one, ends up as the special file.
std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return platform::translated("a FIFO");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return platform::translated("a device");
    }
    if (S_ISDIR(mode)) {
        return platform::translated("a folder");
    }
    return platform::translated("a special file");
}

// Whether [offset, offset + length) lies inside a file of that size, without overflow.
bool fits(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    // The first test keeps the subtraction from wrapping, where offset + length could. With size
    // 100, offset 90 and length 20, only 10 bytes remain, so the answer is false.
    return offset <= size && length <= size - offset;
}

// A read may return fewer bytes than asked, so it goes on from where it stopped. End of file
// before length bytes counts as failure, just like an error.
bool readWhole(int descriptor, void* into, std::size_t length, std::uint64_t offset) {
    auto* bytes = static_cast<char*>(into);
    while (length > 0) {
        const ssize_t got = pread(descriptor, bytes, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        bytes += got;
        length -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

std::string cutShort(std::uint64_t reach, std::uint64_t size) {
    return platform::filledIn(
        platform::translated("it is cut short: its ELF headers need %s bytes, the file has %s"),
        {std::to_string(reach), std::to_string(size)});
}

} // namespace

std::string sharedObjectFault(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return platform::filledIn(platform::translated("it is %s, not a regular file"),
                                  {kindOf(status.st_mode)});
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size < sizeof(FileHeader) || size > largestPlausibleSize) {
        return platform::filledIn(
            platform::translated("its size of %s bytes is not that of a shared object"),
            {std::to_string(size)});
    }
    FileHeader header{};
    if (!readWhole(descriptor, &header, sizeof header, 0)) {
        return platform::translated("its ELF header cannot be read");
    }
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != nativeClass || header.e_type != ET_DYN) {
        return platform::translated("it is not a shared object of this machine's kind");
    }
    // The entry size must match exactly, as the table is read below straight into an array of
    // ProgramHeader.
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(ProgramHeader)) {
        return platform::translated(
            "its ELF header names no program headers of this machine's kind");
    }
    // Widened before multiplying; the count has 16 bits, so the product cannot overflow and the
    // vector below stays small.
    const std::uint64_t programHeadersLength =
        std::uint64_t{header.e_phnum} * sizeof(ProgramHeader);
    if (!fits(header.e_phoff, programHeadersLength, size)) {
        return cutShort(header.e_phoff + programHeadersLength, size);
    }
    // Section headers may be absent, as loading does not need them. When present, only their place
    // in the file is checked; they are not read.
    if (header.e_shnum != 0) {
        const std::uint64_t sectionHeadersLength =
            std::uint64_t{header.e_shnum} * header.e_shentsize;
        if (header.e_shentsize != sizeof(SectionHeader)) {
            return platform::translated("it is not a shared object of this machine's kind");
        }
        if (!fits(header.e_shoff, sectionHeadersLength, size)) {
            return cutShort(header.e_shoff + sectionHeadersLength, size);
        }
    }
    std::vector<ProgramHeader> segments(header.e_phnum);
    if (!readWhole(descriptor, segments.data(), programHeadersLength, header.e_phoff)) {
        return platform::translated("its program headers cannot be read");
    }
    for (const ProgramHeader& segment : segments) {
        // The size in the file counts, not the one in memory, whose excess is filled with zeros. A
        // segment at 4096 with 512 bytes needs 4608, so a file of 4500 is cut short.
        if (segment.p_type == PT_LOAD && !fits(segment.p_offset, segment.p_filesz, size)) {
            return cutShort(segment.p_offset + segment.p_filesz, size);
        }
    }
    return {};
}

} // namespace files
