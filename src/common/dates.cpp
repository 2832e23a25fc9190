/*
 * Converts between calendar dates with a time of day and serial dates: day numbers counted from 30
 * December 1899, with the fraction holding the time. Every conversion goes through a day count
 * from 1970-01-01. DaysFromCivil and CivilFromDays give that count, and kEpochOffset shifts it to
 * the serial origin. DateFromParts, PartsFromDate and Now are built on them. ParseDateText splits
 * text into digit runs, checks them with ValidDate and ParseTime, then converts, and FormatDateIso
 * prints what PartsFromDate gives back.
 */
#include "common/dates.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <vector>

namespace zeph {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the previous year and the
    // leap day falls at the year's end.
    y -= m <= 2;
    // Subtracting 399 makes the division floor for negative years, which keeps the year of the era
    // in 0..399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// The day count of the serial origin: subtracting it makes 30 December 1899 serial 0 and 1 January
// 1900 serial 2.
const long long kEpochOffset = DaysFromCivil(1899, 12, 30);

}  // namespace

bool ValidDate(int year, int month, int day) {
    // Years below 100 are refused, so a two-digit year passes only after ParseDateText has widened
    // it.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int length = lengths[month - 1];
    // For example, 1900 is not leap because it divides by 100, while 2000 is leap because it
    // divides by 400.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && leap) length = 29;
    return day <= length;
}

double DateFromParts(const DateParts& p) {
    double days = static_cast<double>(DaysFromCivil(p.year, p.month, p.day) - kEpochOffset);
    // The time becomes a fraction of a day: 12:30:00 gives 45000 / 86400 = 0.520833.
    double time = (p.hour * 3600.0 + p.minute * 60.0 + p.second) / 86400.0;
    // Before the epoch the fraction still counts forward within the day.
    return days >= 0 ? days + time : days - time;
}

DateParts PartsFromDate(double serial) {
    DateParts p;
    // NaN or an infinity gives the default parts, which are the serial origin at midnight.
    if (!std::isfinite(serial)) return p;
    double whole = std::trunc(serial);
    // The time is read from the fraction's magnitude, mirroring DateFromParts. For example, -1.25
    // gives whole day -1 (29 December 1899) at 6:00.
    double fraction = std::fabs(serial - whole);
    long long seconds = std::llround(fraction * 86400.0);
    // Rounding can reach a full day. For example, 0.9999999 rounds to 86400 seconds, which becomes
    // midnight of day 1, or of the day one further from zero for a negative serial.
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += serial >= 0 ? 1 : -1;
    }
    CivilFromDays(static_cast<long long>(whole) + kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>((seconds / 60) % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

double Now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    DateParts p{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec};
    return DateFromParts(p);
}

namespace {

struct Token {
    long value;
    int digits;
};

// Reads the tokens from `start` on as hh:mm or hh:mm:ss. No tokens leaves midnight, while one or
// more than three rejects the text. Tokens are digit runs and never negative, so only upper bounds
// are checked. `start` must not exceed nums.size().
bool ParseTime(const std::vector<Token>& nums, std::size_t start, DateParts& p) {
    std::size_t left = nums.size() - start;
    if (left == 0) return true;
    if (left < 2 || left > 3) return false;
    p.hour = static_cast<int>(nums[start].value);
    p.minute = static_cast<int>(nums[start + 1].value);
    p.second = left == 3 ? static_cast<int>(nums[start + 2].value) : 0;
    return p.hour < 24 && p.minute < 60 && p.second < 60;
}

}  // namespace

std::optional<double> ParseDateText(const std::string& text) {
    // Split into runs of digits; anything else is a separator. A date needs
    // three numbers, a time two or three more.
    std::vector<Token> nums;
    std::size_t i = 0;
    bool sawLetter = false;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c)) {
            long v = 0;
            int digits = 0;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                // The value stops growing after nine digits, so a long run cannot overflow; any
                // run of more than eight digits is then refused.
                if (digits < 9) v = v * 10 + (text[i] - '0');
                ++digits;
                ++i;
            }
            if (digits > 8) return std::nullopt;
            nums.push_back({v, digits});
        } else {
            // T or t may separate an ISO date from its time; any other letter, such as a month
            // name, rejects the text.
            if (std::isalpha(c) && c != 'T' && c != 't') sawLetter = true;
            ++i;
        }
    }
    // A date alone has three numbers, and a date with a time has five or six.
    if (sawLetter || nums.size() < 3 || nums.size() > 6) return std::nullopt;

    DateParts p;
    // Only a four-digit first number is taken as a year, so "04-05-06" reads as day 4, month 5,
    // 2006.
    if (nums[0].digits == 4) {  // ISO: year first
        p.year = static_cast<int>(nums[0].value);
        p.month = static_cast<int>(nums[1].value);
        p.day = static_cast<int>(nums[2].value);
    } else {  // day, month, year
        p.day = static_cast<int>(nums[0].value);
        p.month = static_cast<int>(nums[1].value);
        long year = nums[2].value;
        // One- or two-digit years pivot at 30: 29 gives 2029, 30 gives 1930 and 5 gives 2005;
        // three digits, or five and more, are refused.
        if (nums[2].digits <= 2) year += year < 30 ? 2000 : 1900;
        else if (nums[2].digits != 4) return std::nullopt;
        p.year = static_cast<int>(year);
    }
    // An ISO year also meets the 100..9999 range here, so "0099-01-01" fails.
    if (!ValidDate(p.year, p.month, p.day)) return std::nullopt;
    if (!ParseTime(nums, 3, p)) return std::nullopt;
    return DateFromParts(p);
}

std::string FormatDateIso(double serial) {
    DateParts p = PartsFromDate(serial);
    char buffer[40];
    // A time of exactly 00:00:00 prints as a date alone.
    if (p.hour == 0 && p.minute == 0 && p.second == 0) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", p.year, p.month, p.day);
    } else {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month,
                      p.day, p.hour, p.minute, p.second);
    }
    return buffer;
}

}  // namespace zeph
