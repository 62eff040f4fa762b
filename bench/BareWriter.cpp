#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

// The reference for --render in vs-gnuplot.sh: a process that loads the same libraries as
// plotgraph (the build links them even though nothing here calls them) and only copies the
// golden picture's bytes into a new file. What --render costs beyond this is its own work. With
// --sync it also waits for the file to reach the disk, as --render does before it names the file.
// Usage: plotgraph_bare_writer [--sync] SOURCE DESTINATION
int main(int argc, char* argv[]) {
    const bool sync = argc == 4 && std::strcmp(argv[1], "--sync") == 0;
    if (argc != 3 && !sync) {
        std::fputs("usage: plotgraph_bare_writer [--sync] SOURCE DESTINATION\n", stderr);
        return 2;
    }
    const char* sourceName = argv[argc - 2];
    const char* destinationName = argv[argc - 1];
    const int source = open(sourceName, O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        std::perror(sourceName);
        return 1;
    }
    std::vector<char> bytes(1 << 20);
    const ssize_t length = read(source, bytes.data(), bytes.size());
    close(source);
    const int destination = open(destinationName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (length < 0 || destination < 0 || write(destination, bytes.data(), length) != length ||
        (sync && fsync(destination) != 0) || close(destination) != 0) {
        std::perror(destinationName);
        return 1;
    }
    return 0;
}
