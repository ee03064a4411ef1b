#pragma once
#include <functional>

// Whether the system reports a connection to a network beyond this machine: an interface
// that is up and running, not the loopback, with an address. Tests replace the check.
bool system_reports_connection();
extern std::function<bool()> connection_check;
