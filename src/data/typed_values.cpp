/*
 * Reads and writes typed values. TypedValueReader::Read takes a 16-bit type code and then the
 * value's bytes through Take, which moves the position only when the bytes are there, and turns
 * them into a Variant. EncodeTypedValue writes the same layout back, though it never writes
 * Currency or Byte. The reader counts an item before reading it, so any error names the item being
 * read.
 */
#include "data/typed_values.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/files.h"

namespace zeph {

namespace {

template <typename T>
T FromLittleEndian(std::string_view bytes) {
    // The bytes are gathered lowest first into an integer, then narrowed to T's width and copied
    // into it bit for bit. The caller passes at least sizeof(T) bytes, as Take gives.
    std::uint64_t raw = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        raw |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    T value;
    if constexpr (sizeof(T) == 8) {
        std::memcpy(&value, &raw, 8);
    } else if constexpr (sizeof(T) == 4) {
        std::uint32_t r = static_cast<std::uint32_t>(raw);
        std::memcpy(&value, &r, 4);
    } else if constexpr (sizeof(T) == 2) {
        std::uint16_t r = static_cast<std::uint16_t>(raw);
        std::memcpy(&value, &r, 2);
    } else {
        std::uint8_t r = static_cast<std::uint8_t>(raw);
        std::memcpy(&value, &r, 1);
    }
    return value;
}

template <typename T>
void AppendLittleEndian(std::string& out, T value) {
    std::uint64_t raw = 0;
    std::memcpy(&raw, &value, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) out += static_cast<char>((raw >> (8 * i)) & 0xFF);
}

}  // namespace

std::string_view TypedValueReader::Take(std::size_t count) {
    // Nothing is consumed when too few bytes remain, for example a Double code with 5 bytes left.
    if (count > Remaining()) throw TypedValueError("value cut short", FileProblem::MoreValues, item_);
    std::string_view part = bytes_.substr(pos_, count);
    pos_ += count;
    return part;
}

Variant TypedValueReader::Read() {
    ++item_;
    int code = FromLittleEndian<std::uint16_t>(Take(2));
    switch (code) {
        case typecode::Empty: return Variant();
        case typecode::Null: return Variant::Null();
        case typecode::Integer16: return Variant(static_cast<int>(FromLittleEndian<std::int16_t>(Take(2))));
        case typecode::Integer32: return Variant(static_cast<int>(FromLittleEndian<std::int32_t>(Take(4))));
        case typecode::Single: {
            float f = FromLittleEndian<float>(Take(4));
            if (!std::isfinite(f)) throw TypedValueError("number not finite", FileProblem::NumberInRange, item_);
            return Variant(f);
        }
        case typecode::Double: {
            double d = FromLittleEndian<double>(Take(8));
            // The programs keep their values as singles, where a larger
            // double would be infinite.
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX))
                throw TypedValueError("number beyond single range", FileProblem::NumberInRange, item_);
            return Variant(d);
        }
        case typecode::Currency:
            // Currency is a 64-bit integer in ten-thousandths: 12345 reads as 1.2345.
            return Variant(static_cast<double>(FromLittleEndian<std::int64_t>(Take(8))) / 10000.0);
        case typecode::Date: {
            double d = FromLittleEndian<double>(Take(8));
            // The calendar runs from year 100 to 9999.
            if (!std::isfinite(d) || d < -657434.0 || d >= 2958466.0) throw TypedValueError("date out of range", FileProblem::NumberInRange, item_);
            return Variant::FromDate(d);
        }
        case typecode::Text: {
            // Text is a 16-bit byte count followed by that many bytes, so one text holds at most
            // 65535 bytes.
            std::size_t length = FromLittleEndian<std::uint16_t>(Take(2));
            std::string_view text = Take(length);
            return Variant(DecodeText(std::string(text)));
        }
        // Any nonzero 16-bit value reads as true; the writer stores true as -1.
        case typecode::Boolean: return Variant(FromLittleEndian<std::int16_t>(Take(2)) != 0);
        case typecode::Byte: return Variant(static_cast<int>(FromLittleEndian<std::uint8_t>(Take(1))));
        default: break;
    }
    // Any code not listed above, including those between the handled ones, is refused as a wrong
    // format mark.
    throw TypedValueError("unknown type code " + std::to_string(code), FileProblem::FormatMark, item_);
}

TypedValueError NoRecordError() { return TypedValueError("the file holds no record", FileProblem::FewerRecords, 1); }

// An empty span counts as all empty.
bool AllEmpty(std::span<const Variant> values) {
    for (const Variant& value : values)
        if (!value.isEmpty()) return false;
    return true;
}

std::string EncodeTypedValue(const Variant& value) {
    std::string out;
    auto code = [&](int c) { AppendLittleEndian<std::uint16_t>(out, static_cast<std::uint16_t>(c)); };
    if (value.isEmpty()) {
        code(typecode::Empty);
    } else if (value.isNull()) {
        code(typecode::Null);
    } else if (auto p = value.integerIf()) {
        // Integers within 16 bits take the shorter code: 100 goes as Integer16, 4 bytes in all,
        // and 40000 as Integer32, 6 bytes.
        if (*p >= -32768 && *p <= 32767) {
            code(typecode::Integer16);
            AppendLittleEndian<std::int16_t>(out, static_cast<std::int16_t>(*p));
        } else {
            code(typecode::Integer32);
            AppendLittleEndian<std::int32_t>(out, *p);
        }
    } else if (auto p = value.singleIf()) {
        code(typecode::Single);
        AppendLittleEndian<float>(out, *p);
    } else if (auto p = value.doubleIf()) {
        code(typecode::Double);
        AppendLittleEndian<double>(out, *p);
    } else if (auto p = value.boolIf()) {
        code(typecode::Boolean);
        AppendLittleEndian<std::int16_t>(out, *p ? -1 : 0);
    } else if (auto p = value.textIf()) {
        std::string bytes = EncodeWindows1252(*p);
        // The length field holds 16 bits, so a longer text is cut to 65535 bytes.
        if (bytes.size() > 0xFFFF) bytes.resize(0xFFFF);
        code(typecode::Text);
        AppendLittleEndian<std::uint16_t>(out, static_cast<std::uint16_t>(bytes.size()));
        out += bytes;
    } else if (auto p = value.dateIf()) {
        code(typecode::Date);
        AppendLittleEndian<double>(out, p->serial);
    }
    // A value of none of these kinds gives an empty string.
    return out;
}

}  // namespace zeph
