#pragma once

#include <string>

namespace files {

// The one loader of the program's modules (the window, printing, the WAV encoder, the sound
// player) and the one place the process opens a shared library at all.
//
// A module is found in the core library's own folder, where the build and the package put the
// modules beside it. It is opened only when it is a regular file whose ELF headers fit its size,
// and bound at once (RTLD_NOW), so that a library or a symbol it lacks shows here and not half-way
// through a call. The failure rule is the same for every module: nullptr, with one line in
// problem naming the module and the reason; nothing of the failure is remembered, so the next use
// tries again (the package may have been mended meanwhile). An entry found is kept: a module stays
// loaded until the process ends, as its threads and the toolkit's plugins may outlive the objects
// it made.
void* moduleEntry(const char* module, const char* entry, std::string& problem);

// The same for a module in the folder named, for the loader's own tests.
void* moduleEntryIn(const std::string& folder, const char* module, const char* entry,
                    std::string& problem);

// A library that another library of the process has loaded already (CUPS, by Qt's print plugin),
// looked at without loading it: nothing when it is not loaded. Or, asked to be loaded, one that
// such a library would load next itself, loaded now where it is not yet and kept for the process.
class LoadedLibrary {
  public:
    enum class Opening { IfLoaded, LoadAndKeep };
    explicit LoadedLibrary(const char* soname, Opening opening = Opening::IfLoaded);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // The symbol of that name in it, or nullptr.
    void* symbol(const char* name) const;

  private:
    void* handle_;
};

} // namespace files
