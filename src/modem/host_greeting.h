#pragma once
// The three bytes with which the program answers the host's greeting ("... to
// continue..."): an Escape and "QW". The host opens the session only on this answer.

#include <string>

inline const std::string kHostGreetingAnswer("\x1bQW", 3);
