/*
 * Words a stopped chain in Italian. One function turns a StepStopped into the lines saying where
 * and why the chain stopped and which files remain; the other sets such lines, unchanged, under
 * the building's title and file.
 */
#include "stop_report.h"

#include "signals.h"

namespace catena {

std::string stop_text(const StepStopped& stop, const Workspace* work) {
    std::string t;
    // The signal is tested first, so it is named even where the step also left an exit status; a
    // negative step_status selects the wording for a stop before the step.
    if (stop.signal != 0) {
        t += "telai: *Break*: la catena \u00e8 stata interrotta dal segnale " + signal_name(stop.signal);
        if (stop.step_status < 0)
            t += " prima del passo \"" + std::string(stop.what()) + "\"\n";
        else
            t += " durante il passo \"" + std::string(stop.what()) + "\" (stato d'uscita del passo " +
                 std::to_string(stop.step_status) + ")" + (stop.program_message.empty() ? "\n" : ":\n");
    } else if (stop.program_message.empty()) {
        // Without a program message what() is printed as the whole sentence; otherwise it is
        // quoted as the step's name.
        t += "telai: " + std::string(stop.what()) + "\n";
    } else {
        t += "telai: il passo \"" + std::string(stop.what()) + "\" si \u00e8 fermato (stato d'uscita " +
             std::to_string(stop.exit_status) + "):\n";
    }
    for (const std::string& line : stop.program_message) t += "    " + line + "\n";
    if (work && !stop.files_kept.empty()) {
        t += "File conservati nella cartella " + work->folder() + ":";
        for (const std::string& f : stop.files_kept) t += " " + f;
        // Seven files in the workspace against two kept adds the note on earlier steps; equal
        // counts leave it out.
        t += std::string(work->files().size() > stop.files_kept.size() ? " (e i file dei passi precedenti)" : "") + "\n";
    } else if (work && !work->files().empty()) {
        t += "File conservati nella cartella " + work->folder() + ": quelli dei passi precedenti\n";
    }
    return t;
}

std::string stopped_summary_text(const BuildingInput& b, const std::string& stop_lines) {
    std::string t;
    t += "RIEPILOGO DELLA CATENA DI CALCOLO\n";
    t += "Edificio: " + b.title + "\n";
    t += "File dell'edificio: " + b.file + "\n";
    t += "\n";
    t += "ELABORAZIONE NON CONCLUSA: la catena si \u00e8 fermata prima della fine, i risultati\n"
         "dell'edificio (rigidezze e tagli dei telai, edificio.json) mancano.\n";
    t += "\n";
    t += stop_lines;
    return t;
}

}  // namespace catena
