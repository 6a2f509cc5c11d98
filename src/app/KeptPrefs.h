// Every preference the game keeps that is set, as a JSON object of key to int or text: what a
// scenario's dump prints and what a recording starts from.
#pragma once

#include <nlohmann/json_fwd.hpp>

nlohmann::json KeptPrefs();
