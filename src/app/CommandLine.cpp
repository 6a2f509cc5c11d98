/*
 * Turns the program's argument strings into one filled options struct or one error message, and
 * holds the help text and the hand-over to the engine's options. Parse walks the arguments once
 * from left to right: an option either sets a flag or takes the argument after it as its value,
 * and the first bad one ends the walk. Options that exclude each other are compared after the
 * walk, so their order doesn't matter. Paths are stored as given, without looking at the disk.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {

// True only if the whole text is one number that fits T. std::from_chars skips no leading spaces
// and takes no plus sign, and an empty text fails.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The second test refuses trailing characters: "12x" parses as 12 but stops at the x. `out`
    // has then already been written, so callers must give up on false and not use it.
    return ec == std::errc() && ptr == end;
}

} // namespace

// `args` must come without the program's name, since index 0 is already read as an option. `error`
// is written only on failure. A repeated option overwrites its earlier value, except --policy,
// which collects them.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like, even one that starts with dashes, and
        // moves `i` onto it so that the loop's own step lands on the next option. With {"--level",
        // "3", "--dev"}, `i` goes from 0 to 1 here and the loop continues at 2. `arg` stays bound
        // to the option itself, so later messages still name it. The pointer is into `args`.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--autoplay") {
            cl.autoplay = true;
        } else if (arg == "--levels" || arg == "--level" || arg == "--runs" || arg == "--jobs") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            int n = 0;
            // Zero, negative numbers and those too large for an int, such as 3000000000, all end
            // in the same message.
            if (!ParseNumber(*v, n) || n < 1) {
                error = arg + ": '" + *v + "' is not a whole number of 1 or more";
                return std::nullopt;
            }
            // Exactly one of these matches. `levels` and `level` are optionals that stay empty
            // unless given, so each mode can tell its own default from a number the user chose.
            if (arg == "--levels") cl.levels = n;
            if (arg == "--level") cl.level = n;
            if (arg == "--runs") cl.runs = n;
            if (arg == "--jobs") cl.jobs = n;
        } else if (arg == "--balance") {
            cl.balance = true;
        } else if (arg == "--policy") {
            const std::string* v = value("a policy");
            if (!v) return std::nullopt;
            // The name isn't checked here; any text is added, in the order given.
            cl.policies.push_back(*v);
        } else if (arg == "--out") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            cl.out = *v;
        } else if (arg == "--dev") {
            cl.dev = true;
        } else if (arg == "--check-assets") {
            cl.checkAssets = true;
        } else if (arg == "--sounds") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            cl.sounds = *v;
        } else if (arg == "--help" || arg == "-h") {
            // Only sets the flag and the walk goes on, so a bad argument after --help still makes
            // the parse fail.
            cl.help = true;
        } else if (arg == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return std::nullopt;
            // Parsed straight into the field, which is harmless on failure because `cl` is dropped
            // with the return. Unlike the counts above, 0 is accepted.
            if (!ParseNumber(*v, cl.frames) || cl.frames < 0) {
                error = "--frames: '" + *v + "' is not a number of frames (0 or more)";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            // The field is unsigned, and for such types std::from_chars accepts no minus sign, so
            // "-1" fails without a range test.
            if (!ParseNumber(*v, cl.seed)) {
                error = "--seed: '" + *v + "' is not a whole number of 0 or more";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            cl.dataDir = *v;
        } else if (arg == "--scenario") {
            const std::string* v = value("a scenario file");
            if (!v) return std::nullopt;
            cl.scenario = *v;
        } else if (arg == "--record") {
            const std::string* v = value("a file to write the recording to");
            if (!v) return std::nullopt;
            cl.record = *v;
        } else if (arg == "--replay") {
            const std::string* v = value("a recording");
            if (!v) return std::nullopt;
            cl.replay = *v;
        } else if (arg == "--hash-frames") {
            cl.hashFrames = true;
        } else if (arg == "--screenshot") {
            const std::string* v = value("a PNG file");
            if (!v) return std::nullopt;
            cl.screenshot = *v;
        } else if (arg == "--at") {
            const std::string* v = value("a number of seconds");
            if (!v) return std::nullopt;
            // Fractions are fine, as in "1.5". Refusing negative numbers keeps the field's initial
            // -1 free to mean that no moment was given.
            if (!ParseNumber(*v, cl.at) || cl.at < 0) {
                error = "--at: '" + *v + "' is not a number of seconds (0 or more)";
                return std::nullopt;
            }
        } else if (arg == "--hold") {
            const std::string* v = value("a number of seconds");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, cl.hold) || cl.hold < 0) {
                error = "--hold: '" + *v + "' is not a number of seconds (0 or more)";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            const std::string* v = value("a size WxH");
            if (!v) return std::nullopt;
            const size_t x = v->find('x');
            // Splits at the first x: "1080x1920" has it at 4, giving "1080" and "1920". "1080x"
            // fails on its empty second half and "10x20x30" on the x left in "20x30". The order
            // matters: the position is tested before it is used in substr, and the limits are read
            // only once both numbers have parsed.
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), cl.width) ||
                !ParseNumber(v->substr(x + 1), cl.height) || cl.width < 16 || cl.height < 16 ||
                cl.width > 8192 || cl.height > 8192) {
                error = "--size: '" + *v + "' is not a size WxH of 16 to 8192 pixels each (1080x1920)";
                return std::nullopt;
            }
        } else if (arg == "--assets") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            cl.assetsDir = *v;
        } else {
            // Stray words end up here too, such as the 1 in "--dev 1", and so does the "--level=3"
            // form, because names are compared whole and values must be separate arguments.
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // An empty path stands for an option that wasn't given, here and in the next check.
    if (!cl.record.empty() && (cl.checkAssets || !cl.screenshot.empty())) {
        error = "--record records the window and the headless runs, not --check-assets or --screenshot";
        return std::nullopt;
    }
    if (!cl.replay.empty() && (cl.headless || !cl.screenshot.empty())) {
        error = "--replay plays a recording in the window; headless, a recording replays with --headless "
                "--scenario";
        return std::nullopt;
    }
    return cl;
}

// The defaults quoted in this text are typed by hand beside the struct's initialisers (600 frames,
// 20 runs, 1 job, 1080x1920), and the option names beside the comparisons in Parse. A change to
// either has to be made here as well.
std::string CommandLine::Usage() {
    return "usage: throng [--dev] [--level N] [--record FILE] [--data-dir DIR] [--seed S] [--assets DIR]\n"
           "       throng --replay FILE [--assets DIR]\n"
           "       throng --headless [--frames N] [--level N] [--data-dir DIR] [--seed S] [--assets DIR]\n"
           "       throng --headless --scenario FILE [--hash-frames] [--record FILE] [--data-dir DIR]\n"
           "              [--seed S] [--assets DIR]\n"
           "       throng --headless --autoplay [--levels N] [--level N] [--record FILE] [--data-dir DIR]\n"
           "              [--seed S] [--assets DIR]\n"
           "       throng --screenshot FILE [--at SECONDS] [--hold SECONDS] [--levels N | --scenario FILE]\n"
           "              [--size WxH] [--data-dir DIR] [--seed S] [--assets DIR]\n"
           "       throng --balance [--levels N] [--runs K] [--policy P]... [--out DIR] [--jobs J] [--seed "
           "S]\n"
           "       throng --check-assets [--assets DIR]\n"
           "       throng --sounds DIR [--assets DIR]\n"
           "  (no mode)       open the game's window (540x960, resizable; touch or mouse)\n"
           "  --headless      run without a window on a fixed 1/60 s frame clock, printing the log\n"
           "  --frames N      frames to run (default 600)\n"
           "  --data-dir DIR  where the player's progress is kept (default $XDG_DATA_HOME/throng)\n"
           "  --seed S        seed of the random source, so a run can be repeated\n"
           "  --scenario FILE run a scripted scenario (JSON) and print its state as JSON lines;\n"
           "                  without --data-dir it starts from a fresh, temporary store\n"
           "  --hash-frames   with --scenario: also print \"frame N hash HEX\" after every frame, the\n"
           "                  game's state hash, equal on every run of the same scenario and seed\n"
           "                  (a recording replays, checking every frame's hash; see --record)\n"
           "  --record FILE   write the run (window, scenario or autoplay) to FILE as a recording:\n"
           "                  a scenario that replays it exactly\n"
           "  --replay FILE   play a recording in the window: space pauses, . steps a frame,\n"
           "                  [ and ] halve and double the speed (x0.25 to x8)\n"
           "  --autoplay      play levels by itself (the better door, around the traps), one JSON\n"
           "                  line per level: level, success, seconds, peak_members, money\n"
           "  --levels N      levels the autoplay plays (default 1); with --balance, levels 1..N\n"
           "                  (default every level of the table)\n"
           "  --level N       start at level N: on a fresh store unless --data-dir names one\n"
           "  --screenshot FILE  render one frame offscreen (no display needed) to a PNG file: the\n"
           "                  autoplay plays to that moment of level N (--levels, default 1), or the\n"
           "                  scenario plays to it\n"
           "  --at SECONDS    the moment: game seconds after the start control (default 1.5); with\n"
           "                  --scenario, seconds of the scenario's clock (default its end)\n"
           "  --hold SECONDS  frames to play on after the moment, in seconds of the frame clock (the\n"
           "                  autoplay stops as a result screen opens; its buttons come in later)\n"
           "  --size WxH      the picture's size in pixels (default 1080x1920)\n"
           "  --assets DIR    the assets folder (default: the one the game was built with)\n"
           "  --dev           show the developer button, its panel and read-outs (any mode)\n"
           "  --balance       play levels 1..N as players would, K runs per policy (--runs, default\n"
           "                  20) in J processes (--jobs, default 1), carrying the store from level to\n"
           "                  level and retrying a lost level up to 10 times; writes balance.csv and\n"
           "                  balance.svg to --out (default .) and prints a summary\n"
           "  --policy P      with --balance: best, no-upgrades, sloppy or random (repeatable;\n"
           "                  default all four); run r of every policy plays on seed S + r\n"
           "  --check-assets  load every asset as the game does and report each problem, and each\n"
           "                  level's length, pieces and the members the best path brings to the boss\n"
           "  --sounds DIR    make every clip of assets/Audio/ as the game does, write each (and its\n"
           "                  variants) to DIR as WAV files, and print each one's length, peak and\n"
           "                  loudness, how its sides differ and its end-to-start step\n"
           "  --help          this text\n";
}

// The assets folder is copied only when given, so that the default already in EngineOptions
// survives. The data folder is copied even when empty, as empty is itself the request for the
// platform's default. Mode choices such as the level or the picture's size don't pass through
// here.
platform::EngineOptions CommandLine::ForEngine() const {
    platform::EngineOptions options;
    if (!assetsDir.empty()) options.assetsDir = assetsDir;
    options.dataDir = dataDir;
    options.seed = seed;
    options.developerBuild = dev;
    return options;
}
