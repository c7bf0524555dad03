// Seam.h: Seam, one installed value through which a lower layer reaches an
// upper one that answers (a record of calls, or one call), and
// Seam::Override, the scoped replacement a test installs and the end of its
// scope takes back, and SetMember, the set of one member of a record that
// keeps the others. The layers' own records of calls live beside the code
// that calls them; this holds only the getting and setting of them.
// A layer fills its members at start-up in its one fills file
// (<folder>/<Folder>Fills.cpp) by SetMember, or by reading the record,
// setting its own members and setting it back, so that the installers of
// different folders never wipe each other's members. A test replaces
// members the same way inside an Override, which puts the whole record back
// when it ends: nested overrides end in the reverse order of installing.
#pragma once

#include <type_traits>
#include <utility>

template <class T>
class Seam {
public:
    Seam() = default;
    // Starts with initial installed (a layer's own default calls).
    explicit Seam(T initial) : value_(std::move(initial)) {}
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    // The installed value; a default T (null calls) until one is set.
    const T& Get() const { return value_; }
    // Installs value; answers the one it replaces, for the caller to put
    // back.
    T Set(T value)
    {
        T previous = std::move(value_);
        value_ = std::move(value);
        return previous;
    }

    // Installs value as one member of the installed record, keeping the
    // others as they are; answers the member it replaces, for the caller to
    // put back the same way.
    // (Held's own parameter keeps the declaration from being formed for a
    // Seam of one call, which has no members.)
    template <class M, class Held>
    M SetMember(M Held::*member, std::type_identity_t<M> value)
    {
        static_assert(std::is_same_v<Held, T>, "a member of the record this seam holds");
        return std::exchange(value_.*member, std::move(value));
    }

    // Installs a value for the life of the object, then puts back the one
    // it replaced (also when the value was changed again meanwhile).
    class Override {
    public:
        Override(Seam& seam, T value) : seam_(seam), previous_(seam.Set(std::move(value))) {}
        ~Override() { seam_.Set(std::move(previous_)); }
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

        // The value that was installed before this one.
        const T& Previous() const { return previous_; }

    private:
        Seam& seam_;
        T previous_;
    };

private:
    T value_{};
};
