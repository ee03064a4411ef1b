#pragma once

// Call from main before the QApplication is made. The engine refuses to start as root
// with its sandbox on; only then is the sandbox switched off. Users keep it.
void prepare_web_engine();
