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
    .name = "KORVEL",
    .version = "1.4 (rev. 02.94)",
    .banner = banner_lines(),
    .unit_rule = telai::UnitRule::capitals,
    .end_row = 24,
    .end_message = "FINE ELABORAZIONE",
    .switches_help = "  /SI             dati e risultati nel sistema internazionale (kN, m)\n"
                     "  /C              stampa dei dati man mano che vengono letti\n"
                     "  /D              aste con deformabilit\x85 a taglio\n"
                     "  /R              rigidezza del telaio ai vari piani\n",
};

Settings settings_from_switches() {
    Settings s;
    s.si_units = telai::has_switch("/SI");
    s.echo_data = telai::has_switch("/C");
    s.shear_deformation = telai::has_switch("/D");
    s.storey_stiffness = telai::has_switch("/R");
    if (s.si_units) {
        s.units = {
            .modulus = " N/mm2 ",
            .nodal_loads = "    nodo       Fx (kN)      Fy (kN)      M (kNm)",
            .member_loads = "    asta       px (kN/m)    py (kN/m)",
            .member_actions = "    asta      M1(kNm)    M2(kNm)     T1(kN)     T2(kN)     N1(kN)     N2(kN)",
            .support_actions = "    nodo        Fx(kN)       Fy(kN)       M(kNm)",
        };
        s.modulus_factor = 1000;
        s.load_template = "    #######.#";
        s.action_template = "########.##";
        s.support_threshold = 0.01f;
    } else {
        s.units = {
            .modulus = " kg/cm2",
            .nodal_loads = "    nodo        Fx (t)       Fy (t)       M (tm)",
            .member_loads = "    asta       px (t/m)     py (t/m)",
            .member_actions = "    asta      M1 (tm)    M2 (tm)     T1 (t)     T2 (t)     N1 (t)     N2 (t)",
            .support_actions = "    nodo        Fx (t)       Fy (t)       M (tm)",
        };
        s.modulus_factor = 10;
        s.load_template = "    ######.##";
        s.action_template = "#######.###";
        s.support_threshold = 0.001f;
    }
    return s;
}

}  // namespace korvel
