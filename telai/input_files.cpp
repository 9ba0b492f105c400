/*
 * Reads the data files a building file names and refuses with BadInput those that do not fit it.
 * Each file gets its own FileValues, which wraps the data reader and turns a failed read into a
 * message naming the file, the line and the key. Values are taken strictly in file order, because
 * counts and codes read early decide how many values follow. A MISTRO frame has its stated storey
 * count compared with the building's, while a KORVEL frame must yield one node for each floor, by
 * level or from a list. Plans are written into the building; frames are returned in its order.
 */
#include "input_files.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/errors.h"
#include "failures.h"
#include "file_faults.h"
#include "core/numeric.h"
#include "reading/reader.h"
#include "reading/trace.h"
#include "workspace.h"

namespace catena {

namespace {

std::string metres(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f m", static_cast<double>(v));
    return text;
}

// The values of one data file, each read with the programs' data reader and named
// by what it is, so that a file cut short says where.
class FileValues {
public:
    // `owner`: who names the file, for every message (" (telaio \"X1\", ...)");
    // `trace`: the file of the trace of the values read (telai --trace), or "".
    FileValues(const std::string& path, std::string owner, const std::string& trace = "")
        : path_(path), owner_(std::move(owner)), trace_path_(trace) {
        // The reader's FatalError is turned into BadInput here, because only this class knows the
        // owner, that is the key and line of the building file that led to this path.
        try {
            reader_.open(path);
        } catch (const telai::FatalError&) {
            throw BadInput(path + ": il file non si pu\u00f2 leggere" + owner_);
        }
        // Without a trace path the reader is never given a trace and trace_ stays closed, which is
        // why the destructor asks is_open first.
        if (trace.empty()) return;
        try {
            trace_.open(trace);
        } catch (const telai::FatalError&) {
            throw BadInput(trace + ": il file della traccia non si pu\u00f2 scrivere" + owner_);
        }
        reader_.set_trace(&trace_);
    }
    // The trace is put in place as it stands when the reading ends, also when the
    // file did not read: the message points at it.
    ~FileValues() {
        // This destructor also runs while a BadInput is on its way to the caller. A second
        // exception leaving it would end the program, so a failure to close the trace is dropped
        // and the first message survives.
        try {
            if (trace_.is_open()) trace_.close();
        } catch (...) {
        }
    }
    // The reader is given the address of this object's own trace_, so a copy would go on writing
    // to the trace of the original. Copying is therefore ruled out.
    FileValues(const FileValues&) = delete;
    FileValues& operator=(const FileValues&) = delete;

    // A file that does not read as its program reads it is most often shifted by a
    // value (a decimal comma, a tab): the message points at the trace of it.
    [[noreturn]] void fail(const std::string& text) const {
        // The line is held to at least 1, so that a failure before any value was read still names
        // a line of the file.
        bad_input(path_, std::max(1L, reader_.last_value_line()), text + owner_ + "\n    " + trace_hint(trace_path_));
    }

    // `what` is worded to fit the middle of a message: when the file ends at "la x del nodo 3",
    // the user reads "il file finisce dove si attende la x del nodo 3".
    float number(const std::string& what) {
        try {
            return reader_.read_number(telai::Meaning{what.c_str()});
        } catch (const telai::FatalError& e) {
            read_failed(e, what);
        }
    }

    std::string text(const std::string& what) {
        try {
            return reader_.read_text(telai::Meaning{what.c_str()});
        } catch (const telai::FatalError& e) {
            read_failed(e, what);
        }
    }

    // A count or a number of the file's tables: a whole number from `low` to
    // `high`, as the program takes it (the nearest whole number).
    long whole(const std::string& what, long low, long high) {
        const float v = number(what);
        // The size is tested before the conversion, since a float too large for a long cannot be
        // converted. Such a value, or a NaN, for which the comparison is false, becomes high + 1
        // and so fails the range test below: with limits 1 to 300, 1e12 becomes 301.
        const long n = std::fabs(v) < 1.0e9f ? telai::to_index(v) : high + 1;
        if (n < low || n > high)
            fail(what + " vale " + number_as_read() + ": deve essere da " + std::to_string(low) + " a " +
                 std::to_string(high));
        return n;
    }

    bool only_blanks_left() { return reader_.only_blanks_left(); }
    long line() const { return reader_.last_value_line(); }
    std::string number_as_read() const { return reader_.last_value().text; }

private:
    // Both causes arrive as the same exception type, so the text "Overflow" tells them apart; any
    // other text is reported as the file ending too soon. Neither branch returns, which lets
    // number() and text() do without a return value after their catch.
    [[noreturn]] void read_failed(const telai::FatalError& e, const std::string& what) const {
        if (std::string(e.what()) == "Overflow") fail(what + " \u00e8 un numero troppo grande");
        fail("il file finisce dove si attende " + what);
    }

    telai::DataReader reader_;
    telai::DataTrace trace_;
    std::string path_;
    std::string owner_;
    std::string trace_path_;
};

std::string frame_owner(const BuildingInput& b, const FrameInput& f) {
    return " (telaio \"" + f.name + "\", chiave \"dati\" alla riga " + std::to_string(f.data_line) + " di " +
           b.file + ")";
}

// A frame's storeys are the building's: the chain hands each floor's force to
// the frame's floor of the same number.
void check_storey_count(const BuildingInput& b, const FrameInput& f, long frame_storeys, long line) {
    // The fault is placed at the "dati" line of the building file, and the message adds the line
    // of the frame's file where the count stands, so that both sides can be compared.
    const long storeys = static_cast<long>(b.storeys.size());
    if (frame_storeys != storeys)
        bad_input(b.file, f.data_line,
                  "il telaio \"" + f.name + "\" della chiave \"dati\" ha " + std::to_string(frame_storeys) +
                      " piani nel suo file " + f.data_as_written + " (riga " + std::to_string(line) +
                      "), l'edificio ne ha " + std::to_string(storeys));
}

// What follows the frame: nothing, or the three zero flags that end MISTRO's load
// cases. The chain adds its own load case.
void check_no_load_cases(FileValues& file, bool zero_flags_end) {
    // Up to three flags are read, and the file may end before any of them. A nonzero flag breaks
    // out to the failure, while a third zero returns without reading further.
    for (int flag = 0; flag < 3; ++flag) {
        if (file.only_blanks_left()) return;
        // The order of the two tests matters: where no zero flags are allowed, the loop breaks
        // before reading, so the message names the line of the frame's last value. For MISTRO the
        // flag has been read and the message names the flag's line.
        if (!zero_flags_end || file.number("una condizione di carico") != 0.0f) break;
        if (flag == 2) return;
    }
    file.fail("dopo il telaio il file ha altri valori (condizioni di carico?): il file del telaio "
              "non deve avere condizioni di carico, la catena aggiunge la sua");
}

// The values are named from 1, as in "la luce della campata 2". A count of 0 reads nothing and
// gives an empty row, as for the spans of a frame with a single column.
std::vector<float> numbers(FileValues& file, long count, const std::string& what) {
    std::vector<float> values;
    for (long i = 1; i <= count; ++i) values.push_back(file.number(what + " " + std::to_string(i)));
    return values;
}

// The trace of a file the building file names, in the folder of telai --trace.
std::string trace_of(const std::string& folder, const std::string& name) {
    // An empty folder gives an empty path, which FileValues takes as a request for no trace.
    return folder.empty() ? "" : folder + "/dati_" + file_part(name) + "_traccia.txt";
}

// Reads the frame in the order of the MISTRO file, with the storeys from the top down, so index 0
// of the storey rows is the top floor. Counts are kept as the floats read, and their whole-number
// forms only drive the loops.
MistroFrame read_mistro_frame(const BuildingInput& b, const FrameInput& f, const std::string& trace_folder) {
    FileValues file(f.data_file, frame_owner(b, f), trace_of(trace_folder, "telaio " + f.name));
    MistroFrame m;
    m.title = file.text("il titolo");
    m.storey_count = file.number("il numero dei piani");
    // A count too large to convert, or a NaN, becomes -1. No building has that many storeys, so
    // check_storey_count refuses it before any loop depends on it.
    const long storeys = std::fabs(m.storey_count) < 1.0e9f ? telai::to_index(m.storey_count) : -1;
    check_storey_count(b, f, storeys, file.line());
    m.section_type_count = file.number("il numero dei tipi di sezione");
    const long types = std::fabs(m.section_type_count) < 1.0e9f ? telai::to_index(m.section_type_count) : -1;
    if (types < 1 || types > 50) file.fail("il numero dei tipi di sezione deve essere da 1 a 50");

    // The column numbers have no count of their own: a 0 ends the list. The limit is tested after
    // the 0, so exactly 120 columns followed by 0 are accepted and a 121st number is refused.
    for (;;) {
        const float label = file.number("il numero del pilastro " + std::to_string(m.column_labels.size() + 1));
        if (label == 0.0f) break;
        if (m.column_labels.size() == 120) file.fail("il telaio ha pi\u00f9 di 120 pilastri");
        m.column_labels.push_back(label);
    }
    const long columns = static_cast<long>(m.column_labels.size());
    if (columns == 0) file.fail("il telaio non ha pilastri");

    for (long j = storeys; j >= 1; --j) m.storey_heights.push_back(file.number("l'altezza del piano " + std::to_string(j)));
    // A storey height that is not above zero announces a row of heights, one per column, placed
    // after all the storey heights. Only those storeys add a row to column_heights, so its index
    // is not a storey index: with heights 3.00 and 0, the single row belongs to storey 1 (2 - 1).
    for (std::size_t k = 0; k < m.storey_heights.size(); ++k)
        if (!(m.storey_heights[k] > 0.0f))
            m.column_heights.push_back(
                numbers(file, columns, "l'altezza del piano " + std::to_string(storeys - static_cast<long>(k)) +
                                           " del pilastro"));
    m.span_lengths = numbers(file, columns - 1, "la luce della campata");
    m.modulus = file.number("il modulo di elasticit\u00e0");
    for (long k = 1; k <= types; ++k) {
        const std::string type = " del tipo di sezione " + std::to_string(k);
        const float width = file.number("B" + type);
        m.section_types.push_back({width, file.number("H" + type)});
    }
    // One row per floor from the top, with a value per span and so one fewer than the columns. The
    // column rows that follow have a value per column.
    for (long j = storeys; j >= 1; --j)
        m.beam_sections.push_back(numbers(file, columns - 1, "il tipo delle travi dell'impalcato " + std::to_string(j) + ", campata"));
    for (long j = storeys; j >= 1; --j)
        m.column_sections.push_back(numbers(file, columns, "il tipo dei pilastri del piano " + std::to_string(j) + ", pilastro"));
    check_no_load_cases(file, true);
    return m;
}

// A constraint code of three characters, each 0 (free), 1 (fixed) or C (spring).
bool acceptable_constraint(const std::string& code) {
    // The length is tested first because the loop, and later the callers, index the first three
    // characters. Characters after the third are not looked at.
    if (code.size() < 3) return false;
    for (int j = 0; j < 3; ++j)
        if (std::string("01Cc").find(code[static_cast<std::size_t>(j)]) == std::string::npos) return false;
    return true;
}

// Reads the frame in the order of the KORVEL file. The file states no storey count, so agreement
// with the building is left to the floor node search in read_frame_files.
KorvelFrame read_korvel_frame(const BuildingInput& b, const FrameInput& f, const std::string& trace_folder) {
    FileValues file(f.data_file, frame_owner(b, f), trace_of(trace_folder, "telaio " + f.name));
    KorvelFrame k;
    k.title = file.text("il titolo");
    const long nodes = file.whole("il numero dei nodi", 1, 300);
    k.counts[0] = static_cast<float>(nodes);
    const long members = file.whole("il numero delle aste", 1, 500);
    k.counts[1] = static_cast<float>(members);
    const long beams = file.whole("il numero dei traversi inestensibili", 0, 12);
    k.counts[2] = static_cast<float>(beams);
    const long sections = file.whole("il numero dei tipi di sezione", 1, 50);
    k.counts[3] = static_cast<float>(sections);

    for (long i = 1; i <= nodes; ++i) {
        const std::string node = " del nodo " + std::to_string(i);
        KorvelNode n;
        n.x = file.number("la x" + node);
        n.y = file.number("la y" + node);
        n.constraint = file.text("il codice di vincolo" + node);
        // The code must be checked before going on, because it decides how many spring constants
        // follow. A wrong one would shift every later value of the file.
        if (!acceptable_constraint(n.constraint))
            file.fail("il codice di vincolo" + node + " \u00e8 \"" + n.constraint + "\": tre caratteri fra 0, 1 e C");
        // One constant is read for each C, in the order of the three positions: "0C0" is followed
        // by one value, "C0C" by two. `springs` holds only these, so its index counts the Cs and
        // not the positions.
        for (int j = 0; j < 3; ++j)
            if (n.constraint[static_cast<std::size_t>(j)] == 'C' || n.constraint[static_cast<std::size_t>(j)] == 'c')
                n.springs.push_back(file.number("la costante della molla" + node));
        k.nodes.push_back(n);
    }
    long entries = 0;
    for (long t = 1; t <= beams; ++t) {
        std::vector<float> list;
        for (;;) {
            const float node = file.number("un nodo del traverso " + std::to_string(t));
            // The total runs over all the lists together and includes the closing zeros: the lists
            // 1 2 0 and 3 4 0 make 6 entries. It also stops a list that has lost its zero from
            // swallowing the rest of a long file.
            if (++entries > 312) file.fail("gli elenchi dei traversi hanno pi\u00f9 di 312 voci");
            if (node == 0.0f) break;
            list.push_back(node);
        }
        k.beam_nodes.push_back(list);
    }
    k.modulus = file.number("il modulo elastico");
    for (long s = 1; s <= sections; ++s) {
        const std::string type = " del tipo di sezione " + std::to_string(s);
        const float width = file.number("b" + type);
        k.section_types.push_back({width, file.number("h" + type)});
    }
    for (long m = 1; m <= members; ++m) {
        const std::string member = " dell'asta " + std::to_string(m);
        const float start = file.number("il nodo iniziale" + member);
        const float end = file.number("il nodo finale" + member);
        k.members.push_back({start, end, file.number("il tipo di sezione" + member)});
    }
    check_no_load_cases(file, false);
    return k;
}

constexpr float level_tolerance = 0.01f;   // m: nodes within 1 cm stand at one level

}  // namespace

FloorNodes floor_nodes_from_levels(const KorvelFrame& frame, const std::vector<float>& storey_heights) {
    FloorNodes found;
    // The frame must have at least one node, which read_korvel_frame ensures by its lower limit of
    // 1. The lowest node need not stand at y = 0, as all heights are taken from it.
    float base = frame.nodes.front().y;
    for (const KorvelNode& n : frame.nodes) base = std::min(base, n.y);

    // The levels of the nodes above the base, each once.
    std::vector<float> heights_above;
    for (const KorvelNode& n : frame.nodes) heights_above.push_back(n.y - base);
    std::sort(heights_above.begin(), heights_above.end());
    std::vector<float> levels;
    // Each height is compared with the first height of the current level, not with its neighbour,
    // so close nodes cannot chain into one level. Heights 3.500, 3.508 and 3.516 give two levels,
    // 3.500 and 3.516. Nodes within the tolerance of the base are left out.
    for (float h : heights_above)
        if (h > level_tolerance && (levels.empty() || h - levels.back() > level_tolerance)) levels.push_back(h);
    if (levels.size() != storey_heights.size()) {
        std::string listed;
        for (float l : levels) listed += (listed.empty() ? "" : ", ") + metres(l);
        found.problem = "il telaio ha nodi a " + std::to_string(levels.size()) + " quote sopra la base (" +
                        (listed.empty() ? "nessuna" : listed) + "), l'edificio ha " +
                        std::to_string(storey_heights.size()) +
                        " piani: i nodi che portano le forze dei piani si danno con \"nodi_di_piano\"";
        return found;
    }

    // The storey heights are summed in long double to keep rounding from building up against the 1
    // cm tolerance. Heights 3.5 and 3.0 give levels 3.5 and 6.5.
    long double level = 0;
    for (std::size_t j = 0; j < storey_heights.size(); ++j) {
        level += storey_heights[j];
        long carrier = 0;
        bool any_at_level = false;
        // Node numbers start at 1, so a carrier of 0 means none yet, and the search stops at the
        // first one found. any_at_level separates a level without nodes from one whose nodes are
        // all fixed.
        for (std::size_t i = 0; i < frame.nodes.size() && carrier == 0; ++i) {
            const KorvelNode& n = frame.nodes[i];
            if (std::fabs(static_cast<long double>(n.y) - base - level) > level_tolerance) continue;
            any_at_level = true;
            // The first character of the code is the horizontal constraint. Only '1' rules the
            // node out; a spring can still carry the force.
            if (n.constraint[0] != '1') carrier = static_cast<long>(i) + 1;
        }
        const std::string floor = "piano " + std::to_string(j + 1) + " (quota " +
                                  metres(static_cast<float>(level)) + " sopra il nodo pi\u00f9 basso)";
        if (!any_at_level) {
            // Carriers found for lower floors are dropped, so that a result with a problem never
            // holds a partial list.
            found.nodes.clear();
            found.problem = "nessun nodo del telaio sta al livello del " + floor +
                            ": le altezze dei piani non sono quelle del telaio, oppure i nodi si danno con "
                            "\"nodi_di_piano\"";
            return found;
        }
        if (carrier == 0) {
            found.nodes.clear();
            found.problem = "tutti i nodi al livello del " + floor + " sono fissi orizzontalmente";
            return found;
        }
        found.nodes.push_back(carrier);
    }
    return found;
}

// Checks the count, the highest node number and repetitions, and keeps the list in its given
// order, ground up. Levels and constraints are not compared here.
FloorNodes floor_nodes_as_listed(const KorvelFrame& frame, const std::vector<long>& listed, long storeys) {
    FloorNodes found;
    if (static_cast<long>(listed.size()) != storeys) {
        found.problem = "\"nodi_di_piano\" elenca " + std::to_string(listed.size()) + " nodi, l'edificio ha " +
                        std::to_string(storeys) + " piani";
        return found;
    }
    std::set<long> seen;
    for (long node : listed) {
        if (node > static_cast<long>(frame.nodes.size())) {
            found.problem = "\"nodi_di_piano\" nomina il nodo " + std::to_string(node) + ", il telaio ne ha " +
                            std::to_string(frame.nodes.size());
            return found;
        }
        if (!seen.insert(node).second) {
            found.problem = "\"nodi_di_piano\" nomina due volte il nodo " + std::to_string(node);
            return found;
        }
    }
    found.nodes = listed;
    return found;
}

void read_plan_files(BuildingInput& b, const std::string& trace_folder) {
    long number = 0;
    for (StoreyInput& s : b.storeys) {
        // Counted before the skip below, so that messages give the storey's true number even when
        // lower storeys have no plan file.
        ++number;
        if (s.plan_source.empty()) continue;
        const std::string owner = " (piano " + std::to_string(number) + ", chiave \"pianta\" alla riga " +
                                  std::to_string(s.plan_line) + " di " + b.file + ")";
        const std::string fault = not_a_readable_file(s.plan_source);
        if (!fault.empty())
            bad_input(b.file, s.plan_line,
                      "il file \"" + s.plan_as_written + "\" della chiave \"pianta\" del piano " +
                          std::to_string(number) + " " + fault);
        FileValues file(s.plan_source, owner, trace_of(trace_folder, "pianta piano " + std::to_string(number)));
        // Plans can only be reached by reading those before them, so earlier ones are read in full
        // and dropped. Later ones stay unread. Each storey opens its file anew, even when several
        // share one.
        for (long plan = 1;; ++plan) {
            const std::string which = " della pianta " + std::to_string(plan);
            // The end of the file is asked for first, so that a file without a closing 0 gets the
            // same message about the number of plans as one that has it.
            const bool ended = file.only_blanks_left();
            const long vertices = ended ? 0 : file.whole("il numero dei vertici" + which, 0, max_plan_vertices);
            if (vertices == 0)
                file.fail("il file ha " + std::to_string(plan - 1) + " piante, la chiave \"pianta_numero\" chiede la " +
                          std::to_string(s.plan_number));
            if (vertices < 3) file.fail("la pianta " + std::to_string(plan) + " ha meno di tre vertici");
            std::vector<Point> outline;
            for (long i = 1; i <= vertices; ++i) {
                const std::string vertex = " del vertice " + std::to_string(i) + which;
                const float x = file.number("la x" + vertex);
                outline.push_back({x, file.number("la y" + vertex)});
            }
            if (plan == s.plan_number) {
                s.plan = outline;
                break;
            }
        }
    }
}

std::vector<Frame> read_frame_files(const BuildingInput& b, const std::string& trace_folder) {
    std::vector<float> heights;
    for (const StoreyInput& s : b.storeys) heights.push_back(s.height);
    std::vector<Frame> frames;
    for (const FrameInput& f : b.frames) {
        const std::string fault = not_a_readable_file(f.data_file);
        if (!fault.empty())
            bad_input(b.file, f.data_line,
                      "il file \"" + f.data_as_written + "\" della chiave \"dati\" del telaio \"" + f.name +
                          "\" " + fault);
        Frame frame;
        frame.input = f;
        if (f.program == FrameProgram::mistro) {
            frame.mistro = read_mistro_frame(b, f, trace_folder);
        } else {
            frame.korvel = read_korvel_frame(b, f, trace_folder);
            // A list in the building file takes precedence; the levels are searched only when it
            // is empty. The choice also decides which key and line the message below names.
            const FloorNodes found =
                f.floor_nodes.empty()
                    ? floor_nodes_from_levels(frame.korvel, heights)
                    : floor_nodes_as_listed(frame.korvel, f.floor_nodes, static_cast<long>(heights.size()));
            if (!found.problem.empty()) {
                const bool listed = !f.floor_nodes.empty();
                bad_input(b.file, listed ? f.floor_nodes_line : f.data_line,
                          "il telaio \"" + f.name + "\" della chiave \"" + (listed ? "nodi_di_piano" : "dati") +
                              "\" (" + f.data_as_written + "): " + found.problem);
            }
            frame.floor_nodes = found.nodes;
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

}  // namespace catena
