#pragma once
#include <functional>

// Runs a handler. An exception stops it and shows the standard error box, as the
// platform's application object did; nothing crosses the Qt event loop.
// Returns false when the handler failed.
bool guarded(const std::function<void()>& handler);
