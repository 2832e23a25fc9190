#include "common/error_texts.h"

namespace zeph {

void FillTundoErrorTexts(ProgramContext& ctx, const LanguageLookup& s) {
    ctx.ErrorTexts.fill(std::string());
    ctx.ErrorTexts[0] = s(276);
    static const int kStrings[] = {265, 273, 268, 269, 270, 267, 274, 271, 272};  // entries 11 to 19
    for (std::size_t i = 0; i < std::size(kStrings); ++i) ctx.ErrorTexts[11 + i] = s(kStrings[i]);
}

void FillKelvraErrorTexts(ProgramContext& ctx, const LanguageLookup& s) {
    ctx.ErrorTexts.fill(std::string());
    ctx.ErrorTexts[1] = s(46);
    ctx.ErrorTexts[2] = s(47);
    ctx.ErrorTexts[3] = s(169) + "\n" + s(48);
    ctx.ErrorTexts[11] = s(36);
}

}  // namespace zeph
