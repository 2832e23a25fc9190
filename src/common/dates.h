#pragma once
// Dates are doubles counting days from 30 December 1899; the fraction is the
// time of day. This is the form the project and driver files store.
#include <optional>
#include <string>

namespace zeph {

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// Serial date of a calendar day and time. Out-of-range months or days are not
// normalised: use ValidDate first when the parts come from outside.
double DateFromParts(const DateParts& parts);
DateParts PartsFromDate(double serial);
bool ValidDate(int year, int month, int day);

// The current local date and time.
double Now();

// Reads a date written by a person or an older file, tolerantly:
//   day/month/year with any non-digit separators ("06/05/04", "6-5-2004"),
//   two-digit years taken as 1930..2029;
//   ISO year-month-day ("2004-05-06", "2004-5-6 12:30:00", "2004-05-06T12:30");
//   an optional time of day "hh:mm[:ss]" after the date.
// Gives nothing when the text is not a date.
std::optional<double> ParseDateText(const std::string& text);

// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss" when the time is not midnight.
std::string FormatDateIso(double serial);

}  // namespace zeph
