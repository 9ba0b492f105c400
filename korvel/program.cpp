#include "program.h"

namespace korvel {

namespace {
std::vector<std::string> banner_lines() {
    return telai::banner_with_reference(
        {
            "                  KORVEL - vers. 1.4                 rev. 02.94",
            "",
            "",
            "        Le ipotesi  di calcolo  e le  modalit\x85  operative  del  programma",
            "        KORVEL sono riportate nella terza parte,  capitolo 5,  del libro:",
        },
        {
            "",
            "        In aggiunta a quanto indicato nel libro, la versione 1.4 consente",
            "        di mandare in esecuzione  il programma  con le seguenti opzioni:",
            "           /SI    se dati e risultati sono nel sistema internazionale",
            "           /C     per far stampare i dati  man mano che vengono letti",
            "           /D     per tener conto della deformabilit\x85 tagliante XT/GA",
            "           /R     per calcolare la rigidezza del telaio",
            "        Per altre informazioni sulla versione 1.4, leggere il file  HELP.",
            "",
            "",
        });
}
}  // namespace

const telai::ProgramDescriptor descriptor = {
    "KORVEL",
    "1.4 (rev. 02.94)",
    banner_lines(),
    telai::UnitRule::capitals,
    false,
    24,
    "FINE ELABORAZIONE",
    "  /SI             dati e risultati nel sistema internazionale (kN, m)\n"
    "  /C              stampa dei dati man mano che vengono letti\n"
    "  /D              aste con deformabilit\x85 a taglio\n"
    "  /R              rigidezza del telaio ai vari piani\n",
};

Options read_options() {
    telai::read_command_tail();
    Options o;
    o.si_units = telai::has_switch("/SI");
    o.echo = telai::has_switch("/C");
    o.shear = telai::has_switch("/D");
    o.storey = telai::has_switch("/R");
    return o;
}

}  // namespace korvel
