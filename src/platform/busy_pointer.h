#pragma once
// The wait pointer, counted: nested scopes show it once and the last one to
// end restores the normal pointer, on every way out.
namespace zeph {

class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

    static int Depth();
};

}  // namespace zeph
