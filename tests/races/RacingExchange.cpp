// Loaded with LD_PRELOAD in front of the C library: plays the other program that changes the
// picture's name while plotgraph --render puts its file in place by an atomic exchange, at exactly
// the two moments that matter, so that a test can see what the writer does then.
//
//   PLOTGRAPH_RACE_FIRST=KIND    just before the first exchange, the entry at the name is
//                                exchanged with a new KIND (pipe, folder or link) made beside it
//                                as "planted": the exchange then brings out what is not a regular
//                                file, and the writer must put it back
//   PLOTGRAPH_RACE_SECOND=KIND   just before the second exchange, which puts it back, the entry at
//                                the name (the writer's new file) is exchanged with a new KIND
//                                (file, holding "precious", pipe, folder, holding "kept", or link)
//                                made beside it as "raced"; or, for KIND removed, removed
//
// The exchange calls are the only ones changed; the entries are made with the system's calls.

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

int exchanges = 0;

bool isKind(const char* kind, const char* name) {
    return kind != nullptr && std::strcmp(kind, name) == 0;
}

// Makes an entry of the kind at name in the folder; false for a kind it does not know.
bool make(int folder, const char* name, const char* kind) {
    if (isKind(kind, "pipe")) {
        return mkfifoat(folder, name, 0644) == 0;
    }
    if (isKind(kind, "link")) {
        return symlinkat("elsewhere.png", folder, name) == 0;
    }
    if (isKind(kind, "folder")) {
        if (mkdirat(folder, name, 0755) != 0) {
            return false;
        }
        const int inside = openat(folder, name, O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int kept = openat(inside, "kept", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        close(kept);
        close(inside);
        return kept >= 0;
    }
    if (isKind(kind, "file")) {
        const int file = openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const bool written = file >= 0 && write(file, "precious", 8) == 8;
        close(file);
        return written;
    }
    return false;
}

using Rename = int (*)(int, const char*, int, const char*, unsigned int);

// The other program's move at the name, just before the writer's exchange number count.
void race(Rename rename, int folder, const char* name, int count) {
    const char* kind = std::getenv(count == 1 ? "PLOTGRAPH_RACE_FIRST" : "PLOTGRAPH_RACE_SECOND");
    if (count == 2 && isKind(kind, "removed")) {
        unlinkat(folder, name, 0);
        return;
    }
    const char* made = count == 1 ? "planted" : "raced";
    if (make(folder, made, kind)) {
        rename(folder, made, folder, name, RENAME_EXCHANGE);
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
    static const Rename realRename = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "renameat2"));
    if ((flags & RENAME_EXCHANGE) != 0) {
        race(realRename, toFolder, to, ++exchanges);
    }
    return realRename(fromFolder, from, toFolder, to, flags);
}
