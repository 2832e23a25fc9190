#pragma once
// Typed binary values of the older program's driver (.pbs) and project (.pbp)
// files: each value is a 16-bit little-endian type code followed by the
// value's bytes. Every length is checked against the bytes that remain; an
// unknown type code or a value cut short throws TypedValueError.
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/text_record.h"
#include "common/variant.h"

namespace zeph {

// Names the item (from 1) where the file went wrong.
class TypedValueError : public FileFormatError {
public:
    TypedValueError(const std::string& what, FileProblem problem, int item)
        : FileFormatError(what, problem, item, true) {}
};

namespace typecode {
constexpr int Empty = 0;
constexpr int Null = 1;
constexpr int Integer16 = 2;
constexpr int Integer32 = 3;
constexpr int Single = 4;
constexpr int Double = 5;
constexpr int Currency = 6;
constexpr int Date = 7;
constexpr int Text = 8;
constexpr int Boolean = 11;
constexpr int Byte = 17;
}  // namespace typecode

class TypedValueReader {
public:
    explicit TypedValueReader(std::string_view bytes) : bytes_(bytes) {}

    Variant Read();
    // The item (from 1) read last or being read.
    int Item() const { return item_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

private:
    std::string_view Take(std::size_t count);
    std::string_view bytes_;
    std::size_t pos_ = 0;
    int item_ = 0;
};

// The refusal of a file that holds no record: no bytes at all, or values
// that are all empty (type code 0), as a file of NUL bytes that a power cut
// can leave reads. It names item 1 and the record missing there.
TypedValueError NoRecordError();
// Whether every value is empty (type code 0).
bool AllEmpty(std::span<const Variant> values);

// Writes one value in the typed layout (used to build test files and seeds).
std::string EncodeTypedValue(const Variant& value);

}  // namespace zeph
