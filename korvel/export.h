// The run's data and results handed to the export that --json, --csv or --csv-it
// ask for: each step does nothing when no export is asked.
#pragma once
#include "model.h"

namespace korvel {

// The switches in force and the units of the document.
void export_settings(const Settings& settings);

// The frame as read, once it is reported.
void export_frame(const Frame& frame, const Settings& settings);

// The equation counts and the band.
void export_equations(const Equations& eqs);

// The loads of a condition, as soon as they are read (before the support actions
// take their place in `loads`).
void export_loads(long condition, const Frame& frame, const Loads& loads);

// The results of a condition: its record in the document and its rows in the
// tables nodi.csv, aste.csv, vincoli.csv and, under /R, piani.csv.
void export_results(const Settings& settings, const ConditionResults& results);

}  // namespace korvel
