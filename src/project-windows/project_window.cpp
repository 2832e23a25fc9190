/*
 * Reads and writes the project window's numbered value boxes by index, and refreshes its
 * drive-level boxes from the project record. Every indexed access checks the index first and
 * throws std::out_of_range for an index outside 0..19, so a wrong index from a model never reaches
 * another box.
 */
#include "project-windows/project_window.h"

#include <stdexcept>

#include "common/numbers.h"
#include "data/project_record.h"

namespace zeph {

namespace {
// A null value has no text form; it shows as 0.
std::string Show(const Variant& value, int decimals) {
    return FormatNumber(value.isNull() ? Variant(0) : value, decimals);
}

void CheckField(int field) {
    if (field < 0 || field >= ProjectWindow::kFieldCount) throw std::out_of_range("value box index out of range");
}
}  // namespace

const std::string& ProjectWindow::Text(int field) const {
    CheckField(field);
    return txtValue[static_cast<std::size_t>(field)].Text;
}

// Value goes through Text, so it gets the same range check; the number is whatever ParseNumber
// reads from the box's text.
float ProjectWindow::Value(int field) const { return ParseNumber(Text(field)); }

void ProjectWindow::SetText(int field, std::string text) {
    CheckField(field);
    txtValue[static_cast<std::size_t>(field)].Text = std::move(text);
}

void ProjectWindow::SetValue(int field, const Variant& value, int decimals) {
    SetText(field, Show(value, decimals));
}

void ProjectWindow::SetFocus(int field) {
    // Any negative index means no focus and is stored as -1; only an index that is too large
    // throws.
    if (field >= kFieldCount) throw std::out_of_range("value box index out of range");
    FocusedField = field < 0 ? -1 : field;
}

void ProjectWindow::EvidenziaCampo(int field, bool invalid) {
    CheckField(field);
    // The box takes the focus only when zeph::EvidenziaCampo returns true for it.
    if (zeph::EvidenziaCampo(txtValue[static_cast<std::size_t>(field)], invalid)) SetFocus(field);
}

void ProjectWindow::RefreshProjectValues(const Progetto& project) {
    txtPg.Text = Show(project.Valori[92], 0);
    txtFlm.Text = Show(project.Valori[130], 2);
    txtVg.Text = Show(project.Valori[95], 2);
    // Only Pg and Flm are cleared of an invalid mark; txtVg keeps its look.
    zeph::EvidenziaCampo(txtPg, false);
    zeph::EvidenziaCampo(txtFlm, false);
    txtPg.Bold = true;
    txtFlm.Bold = true;
}

}  // namespace zeph
