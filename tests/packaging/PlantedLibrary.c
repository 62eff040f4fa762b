// A library planted in the folder the program starts in, under the name of one the program or its
// window's module needs: loaded, it leaves a file named planted-library-was-loaded there.
#include <fcntl.h>
#include <unistd.h>

__attribute__((constructor)) static void sayLoaded(void) {
    const int file = open("planted-library-was-loaded", O_WRONLY | O_CREAT, 0644);
    if (file >= 0) {
        close(file);
    }
}
