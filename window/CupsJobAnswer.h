#pragma once

#include <optional>
#include <string>

namespace window {

// Qt hands a finished print job to the print server without looking at its answer. The server's
// last answer to this thread is the one to that submission, and is read here from the CUPS library
// of Qt's print plugin, which the plugin loaded once a job went to a print server: looked up in
// the process rather than linked, since linked, it and its own libraries (TLS, Kerberos, Avahi)
// would load at every start of the window. Written for Qt 6.4.2 and CUPS 2.4 (Debian 12), whose
// plugin loads libcups.so.2; tests/window/LibraryWorkaroundsTest.cpp fails once it no longer does.

// Asks the print server for its queues, as Qt's print plugin does for its dialog and printers,
// loading the CUPS library for it where the plugin has not yet; returns once the server answered,
// or libcups gave up on it (a minute for a server that does not answer).
void cupsAskForQueues();

// Whether the CUPS library of Qt's print plugin is loaded in this process.
bool cupsLibraryLoaded();

// The reason the print server gave for refusing the last request of this thread (its own words,
// or its status's name where it gave none), or nothing when it took it or when no CUPS library is
// loaded.
std::optional<std::string> cupsRefusalOfLastRequest();

} // namespace window
