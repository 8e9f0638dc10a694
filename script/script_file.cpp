/*
 * Takes one script from its first line to an exit status. The header has to be known before the
 * launch, since it supplies the seed, window, clock and host answers, so the opening lines are
 * read ahead and later handed to the runner as its first lines. The same reader then hears the
 * lines again as they run, which is how it comes to hold the recorded final state for a check.
 */
#include "script/script_file.h"

#include <filesystem>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "script/recording_header.h"
#include "script/script_runner.h"

namespace {

// Applies the recording's header to the launch; a message when its save is missing.
std::string applyHeader(const RecordingHeader& h, const std::string& scriptPath,
                        ScriptRunOptions& run) {
  SessionOptions& o = run.session;
  if (!run.seedGiven) o.seed = h.seed;
  if (!run.windowGiven) o.window = h.window;
  o.clockStartMillis = h.clockStartMillis;
  o.hostAnswers = h.answers;
  o.launchCallbacks = h.callbacks;
  // A store path already set wins over the recorded save, and then a missing save file does not
  // matter.
  if (!o.storePath.empty() || h.save.empty()) return {};
  // For a script at runs/a.txt the save `s.json` becomes runs/s.json; from standard input it is
  // looked for in the current folder.
  const auto folder = scriptPath == "-" ? std::filesystem::path(".")
                                        : std::filesystem::path(scriptPath).parent_path();
  o.startSave = (folder / h.save).string();
  // With the error code, a failed lookup counts as missing instead of throwing; this runs outside
  // the caller's try block.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(o.startSave, ec)) {
    return "the recording's save '" + o.startSave + "' is missing";
  }
  return {};
}

}  // namespace

int runScriptStream(std::istream& script, const std::string& scriptPath, ScriptRunOptions run,
                    std::ostream& out, std::ostream& err) {
  // The header is read before the launch; the lines read so far run first.
  RecordingReader reader;
  std::vector<std::string> head;
  std::string line;
  while (std::getline(script, line)) {
    // Kept before it is tested, so the first line that is not header is not lost: it ends the loop
    // but still runs.
    head.push_back(line);
    if (!reader.readHeaderLine(line)) break;
  }
  if (!reader.error().empty()) {
    err << reader.error() << "\n";
    return 2;
  }
  if (reader.header()) {
    const std::string why = applyHeader(*reader.header(), scriptPath, run);
    if (!why.empty()) {
      err << why << "\n";
      return 2;
    }
  }

  try {
    HeadlessSession session(run.session);
    session.launch();
    if (run.launched) run.launched(session);
    // Set after the launch, so the observer hears of the script's frames and not of the launch's.
    session.setFrameObserver(run.afterFrame);
    ScriptRunner runner(session, out, err);
    runner.setEcho(run.echo);
    runner.setLineObserver([&reader](const std::string& l) { reader.readLine(l); });
    const int status = runner.run(script, head);
    if (status != 0 || !run.check) return status;
    // A stopped run ends in a state part-way through, which would differ from the recorded one for
    // no useful reason.
    if (session.stopped()) {
      err << "the replay stopped before its end; nothing compared\n";
      return 0;
    }
    if (!reader.finalState()) {
      err << (reader.error().empty() ? "the script has no final state line to check against"
                                     : reader.error())
          << "\n";
      return 2;
    }
    // The state is read here while the session is still alive.
    if (const auto diff = firstDifference(*reader.finalState(), gameStateJson())) {
      err << "the replay differs from the recording at " << *diff << "\n";
      return 1;
    }
    return 0;
  } catch (const std::runtime_error& e) {
    err << e.what() << "\n";
    return 2;
  }
}
