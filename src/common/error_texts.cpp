/*
 * Fills the context's numbered error texts and file-reason texts from a language lookup, with one
 * function per program. Each function first clears all error texts, so entries it does not set
 * stay empty after a language change. It then sets its own entries and, last, the file reasons
 * through FillReasonTexts.
 */
#include "common/error_texts.h"

#include <iterator>

namespace zeph {

namespace {

// The language strings of the file reasons, in the order of FileReason.
constexpr int kTundoReasonStrings[] = {310, 311, 313, 314, 315, 316, 317, 318, 319, 393, 394};
constexpr int kKelvraReasonStrings[] = {315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 325};
// Both tables must hold one string per FileReason, so adding a reason fails to compile until each
// table gets its string.
static_assert(std::size(kTundoReasonStrings) == kFileReasonCount && std::size(kKelvraReasonStrings) == kFileReasonCount);

void FillReasonTexts(ProgramContext& ctx, const LanguageLookup& s, const int (&strings)[kFileReasonCount]) {
    for (std::size_t i = 0; i < kFileReasonCount; ++i) ctx.ReasonTexts[i] = s(strings[i]);
}

}  // namespace

void FillTundoErrorTexts(ProgramContext& ctx, const LanguageLookup& s) {
    ctx.ErrorTexts.fill(std::string());
    ctx.ErrorTexts[0] = s(276);
    static const int kStrings[] = {265, 273, 268, 269, 270, 267, 274, 271, 272};  // entries 11 to 19
    for (std::size_t i = 0; i < std::size(kStrings); ++i) ctx.ErrorTexts[11 + i] = s(kStrings[i]);
    FillReasonTexts(ctx, s, kTundoReasonStrings);
}

void FillKelvraErrorTexts(ProgramContext& ctx, const LanguageLookup& s) {
    ctx.ErrorTexts.fill(std::string());
    ctx.ErrorTexts[1] = s(46);
    ctx.ErrorTexts[2] = s(47);
    ctx.ErrorTexts[3] = s(169) + "\n" + s(48);
    ctx.ErrorTexts[11] = s(36);
    FillReasonTexts(ctx, s, kKelvraReasonStrings);
}

}  // namespace zeph
