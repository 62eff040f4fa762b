#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

// The reference for --render in vs-gnuplot.sh: a process that loads the same libraries as
// plotgraph (the build links them even though nothing here calls them) and only copies the
// golden picture's bytes into a new file. What --render costs beyond this is its own work.
// Usage: plotgraph_bare_writer SOURCE DESTINATION
int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: plotgraph_bare_writer SOURCE DESTINATION\n", stderr);
        return 2;
    }
    const int source = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<char> bytes(1 << 20);
    const ssize_t length = read(source, bytes.data(), bytes.size());
    close(source);
    const int destination = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (length < 0 || destination < 0 || write(destination, bytes.data(), length) != length ||
        close(destination) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
