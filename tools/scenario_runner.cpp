// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "tools/scenario_runner.h"

#include <charconv>
#include <string>

#include "core/form1_core.h"
#include "tools/memory_controls.h"
#include "tools/scenario_command.h"

namespace netcost::scenario {

namespace {

// Replays a scenario on the form's core with controls held in memory, and prints what happens.
// runScenario reads line by line, and std::visit picks the Session overload for each parsed
// command. Session gives its reporter, its line-drawing callback and printState the same stream,
// so errors, drawn lines and state appear in the order they occur. A malformed line stops the run,
// but the commands before it have already been carried out.
class TranscriptReporter : public ErrorReporter {
public:
    explicit TranscriptReporter(std::ostream& out) : out_(out) {}
    // Escaping keeps a message with line breaks on one transcript line.
    void report(const std::string& message) override { out_ << "error: " << escape(fromUtf8(message)) << '\n'; }

private:
    std::ostream& out_;
};

// The 64-bit value as printf("%.17g") prints it in the C locale.
std::string exactNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    // to_chars writes no terminating zero, so result.ptr marks the end. With 17 digits 0.1 prints
    // as 0.10000000000000001.
    return std::string(buffer, result.ptr);
}

const char* buttonName(Material button) {
    switch (button) {
        case Material::Cuprum: return "Cuprum";
        case Material::Aluminium: return "Aluminium";
        case Material::Optic: return "Optic";
    }
    return "";
}

void printState(std::ostream& out, const MemoryControls& controls, const ModuleVariables& v) {
    out << "Edit1: " << escape(controls.editText(Edit::Edit1)) << '\n'
        << "Edit2: " << escape(controls.editText(Edit::Edit2)) << '\n'
        << "Edit3: " << escape(controls.editText(Edit::Edit3)) << '\n'
        << "Edit5: " << escape(controls.editText(Edit::Edit5)) << '\n'
        << "Label3: " << escape(controls.caption(Caption::Label3)) << '\n'
        << "Segment: " << escape(controls.caption(Caption::Segment)) << '\n'
        << "checked: " << buttonName(controls.checkedButton()) << '\n'
        << "ColorBox1: " << controls.selectedColour() << '\n'
        << "PPI: " << v.PPI << '\n'
        << "prices: " << exactNumber(v.CU) << ' ' << exactNumber(v.AL) << ' ' << exactNumber(v.OP) << '\n'
        << "colours: " << v.CL << ' ' << v.CL2 << ' ' << v.CL3 << '\n'
        << "Z: " << v.Z << '\n'
        << "S: " << v.S << '\n'
        << "MEMORY: " << exactNumber(v.MEMORY) << '\n';
}

// Carries out one user action, reporting an error that leaves its handler.
class Session {
public:
    explicit Session(std::ostream& out)
        : out_(out),
          reporter_(out),
          controls_(reporter_,
                    [this](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Colour pen) {
                        out_ << "line " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << ' ' << pen << '\n';
                    }),
          core_(controls_, Separators{}) {
        // The core takes the controls in its constructor, so they can be told of the core only
        // once it exists.
        controls_.attach(core_);
        core_.FormCreate();
    }

    void operator()(const Paste& c) { controls_.paste(c.field, c.text); }
    void operator()(const Type& c) { controls_.type(c.field, c.text, true); }
    void operator()(const Key& c) { controls_.type(c.field, Text(1, c.code), false); }
    void operator()(const Click& c) { controls_.click(c.button); }
    void operator()(const PickColour& c) { controls_.pickColour(c.colour); }
    void operator()(const MouseDown& c) {
        // Mouse and clear actions call the core directly, so they need runReported here; the
        // others go through the controls, which hold the same reporter.
        runReported(reporter_, [&] { core_.Image1MouseDown(c.button, pressed(c.button), c.x, c.y); });
    }
    void operator()(const MouseUp& c) {
        runReported(reporter_, [&] { core_.Image1MouseUp(c.button, ShiftState{}, c.x, c.y); });
    }
    void operator()(const Clear&) {
        runReported(reporter_, [&] { core_.ClearITClick(); });
    }
    void operator()(const PrintState&) { printState(out_, controls_, core_.variables()); }

private:
    // Flags just the button going down, as if no other were held; a release passes an empty state
    // instead.
    static ShiftState pressed(MouseButton button) {
        ShiftState shift;
        shift.left = button == MouseButton::Left;
        shift.right = button == MouseButton::Right;
        shift.middle = button == MouseButton::Middle;
        return shift;
    }

    // The order matters: members are initialised as declared, and each later one is built from
    // those above it.
    std::ostream& out_;
    TranscriptReporter reporter_;
    MemoryControls controls_;
    Form1Core core_;
};

}  // namespace

int runScenario(std::istream& input, std::ostream& transcript, std::ostream& errors) {
    Session session(transcript);
    std::string line;
    // Blank and comment lines count too, so the number in an error matches the line in the input.
    for (long number = 1; std::getline(input, line); ++number) {
        const ParsedLine parsed = parseLine(line);
        if (!parsed.error.empty()) {
            // Pushes out the transcript so far before the error is written, which keeps the two in
            // order when both streams end in the same place.
            transcript.flush();
            errors << "scenario: line " << number << ": " << parsed.error << '\n';
            return 2;
        }
        if (parsed.command) std::visit(session, *parsed.command);
    }
    return 0;
}

}  // namespace netcost::scenario
