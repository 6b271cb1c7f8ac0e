// The table of the public functions for the detmath command.
#include "functions.hpp"

#include "detmath/cr.hpp"
#include "detmath/math.hpp"

namespace detmath::cli {

namespace {

// Each macro wraps one function in a lambda without captures, which converts to the plain function
// pointer held in Function::call. The wrapping gives functions of different signatures one common
// type, and the field a function does not produce is set to zero. The macros are undefined again
// after the table.
#define DM_F_F(fn) [](const Args& a) noexcept { return Result{fn(a.f[0]), 0}; }
#define DM_F_FF(fn) [](const Args& a) noexcept { return Result{fn(a.f[0], a.f[1]), 0}; }
// The int comes from n, not from f[1], so f[1] has no effect on functions of this shape.
#define DM_F_FI(fn) [](const Args& a) noexcept { return Result{fn(a.f[0], a.n), 0}; }
// The int result goes to integer and value stays 0.0f, so code that reads only value would see
// zero for logb and finite.
#define DM_I_F(fn) [](const Args& a) noexcept { return Result{0.0f, fn(a.f[0])}; }
// Reads the same two fields as DM_F_FI but passes the int first: with n = 2 and f[0] = 1.5 the jn
// entry calls jn(2, 1.5f).
#define DM_F_IF(fn) [](const Args& a) noexcept { return Result{fn(a.n, a.f[0]), 0}; }

Result call_lgamma(const Args& a) noexcept {
    // The call has to finish before signgam is read below; read earlier, it would still hold the
    // sign left by a previous call.
    const float v = detmath::lgamma(a.f[0]);
    // Copies the sign out of the shared variable at once, so a later lgamma call cannot change a
    // Result already returned.
    return Result{v, detmath::signgam};
}

// Gives the same pair as call_lgamma, but the sign travels through a local variable instead of the
// shared signgam.
Result call_lgamma_r(const Args& a) noexcept {
    int sign = 0;
    const float v = detmath::lgamma_r(a.f[0], &sign);
    return Result{v, sign};
}

// A row's kind must agree with its wrapper. The compiler cannot check this, because all wrappers
// have the same pointer type, and a wrong kind would make arity() report the wrong number of
// arguments. The ranges belong to the float arguments in order, and an empty {} leaves the range
// [0, 0]: in jn the {-40, 40} is for x, although n comes first in the signature. Names and aliases
// should stay unique across rows, since a lookup stops at the first match.
constexpr Function table[] = {
    {"copysign", nullptr, "float copysign(float x, float y)", Kind::f_ff, DM_F_FF(detmath::copysign), {{-4, 4}, {-4, 4}}},
    {"scalb", nullptr, "float scalb(float x, int n)", Kind::f_fi, DM_F_FI(detmath::scalb), {{-4, 4}, {}}},
    {"ldexp", nullptr, "float ldexp(float x, int n)", Kind::f_fi, DM_F_FI(detmath::ldexp), {{-4, 4}, {}}},
    {"logb", nullptr, "int logb(float x)", Kind::i_f, DM_I_F(detmath::logb), {{-4, 4}, {}}},
    {"finite", nullptr, "int finite(float x)", Kind::i_f, DM_I_F(detmath::finite), {{-4, 4}, {}}},
    {"drem", nullptr, "float drem(float x, float p)", Kind::f_ff, DM_F_FF(detmath::drem), {{-64, 64}, {-8, 8}}},
    {"fabs", nullptr, "float fabs(float x)", Kind::f_f, DM_F_F(detmath::fabs), {{-4, 4}, {}}},

    {"sqrt", "my_sqrt", "float sqrt(float x)", Kind::f_f, DM_F_F(detmath::my_sqrt), {{0, 64}, {}}},
    {"floor", nullptr, "float floor(float x)", Kind::f_f, DM_F_F(detmath::floor), {{-8, 8}, {}}},
    {"ceil", nullptr, "float ceil(float x)", Kind::f_f, DM_F_F(detmath::ceil), {{-8, 8}, {}}},
    {"rint", nullptr, "float rint(float x)", Kind::f_f, DM_F_F(detmath::rint), {{-8, 8}, {}}},
    {"fmod", nullptr, "float fmod(float x, float y)", Kind::f_ff, DM_F_FF(detmath::fmod), {{-64, 64}, {-8, 8}}},
    {"cbrt", nullptr, "float cbrt(float x)", Kind::f_f, DM_F_F(detmath::cbrt), {{-64, 64}, {}}},
    {"hypot", nullptr, "float hypot(float x, float y)", Kind::f_ff, DM_F_FF(detmath::hypot), {{-16, 16}, {-16, 16}}},
    {"cabs", nullptr, "float cabs(complex z), z given as x y", Kind::f_c,
     [](const Args& a) noexcept { return Result{detmath::cabs(detmath::complex{a.f[0], a.f[1]}), 0}; }, {{-16, 16}, {-16, 16}}},
    {"z_abs", nullptr, "float z_abs(const complex* z), z given as x y", Kind::f_cp,
     [](const Args& a) noexcept {
         // The complex value needs a name here because z_abs takes its address; it lives until the
         // lambda returns, and the result is a float held by value.
         const detmath::complex z{a.f[0], a.f[1]};
         return Result{detmath::z_abs(&z), 0};
     },
     {{-16, 16}, {-16, 16}}},

    {"exp", "my_exp", "float exp(float x)", Kind::f_f, DM_F_F(detmath::my_exp), {{-104, 89}, {}}},
    {"log", "my_log", "float log(float x)", Kind::f_f, DM_F_F(detmath::my_log), {{0, 16}, {}}},
    {"expm1", nullptr, "float expm1(float x)", Kind::f_f, DM_F_F(detmath::expm1), {{-20, 20}, {}}},
    {"log1p", nullptr, "float log1p(float x)", Kind::f_f, DM_F_F(detmath::log1p), {{-1, 15}, {}}},
    {"log10", nullptr, "float log10(float x)", Kind::f_f, DM_F_F(detmath::log10), {{0, 16}, {}}},
    {"pow", nullptr, "float pow(float x, float y)", Kind::f_ff, DM_F_FF(detmath::pow), {{-4, 4}, {-16, 16}}},

    {"sin", "my_sin", "float sin(float x)", Kind::f_f, DM_F_F(detmath::my_sin), {{-16, 16}, {}}},
    {"cos", nullptr, "float cos(float x)", Kind::f_f, DM_F_F(detmath::cos), {{-16, 16}, {}}},
    {"tan", nullptr, "float tan(float x)", Kind::f_f, DM_F_F(detmath::tan), {{-16, 16}, {}}},
    {"atan2", "my_atan2", "float atan2(float y, float x)", Kind::f_ff, DM_F_FF(detmath::my_atan2), {{-4, 4}, {-4, 4}}},
    {"atan", nullptr, "float atan(float x)", Kind::f_f, DM_F_F(detmath::atan), {{-16, 16}, {}}},
    {"asin", nullptr, "float asin(float x)", Kind::f_f, DM_F_F(detmath::asin), {{-1, 1}, {}}},
    {"acos", nullptr, "float acos(float x)", Kind::f_f, DM_F_F(detmath::acos), {{-1, 1}, {}}},

    {"sinh", nullptr, "float sinh(float x)", Kind::f_f, DM_F_F(detmath::sinh), {{-90, 90}, {}}},
    {"cosh", nullptr, "float cosh(float x)", Kind::f_f, DM_F_F(detmath::cosh), {{-90, 90}, {}}},
    {"tanh", nullptr, "float tanh(float x)", Kind::f_f, DM_F_F(detmath::tanh), {{-10, 10}, {}}},
    {"asinh", nullptr, "float asinh(float x)", Kind::f_f, DM_F_F(detmath::asinh), {{-16, 16}, {}}},
    {"acosh", nullptr, "float acosh(float x)", Kind::f_f, DM_F_F(detmath::acosh), {{0, 32}, {}}},
    {"atanh", nullptr, "float atanh(float x)", Kind::f_f, DM_F_F(detmath::atanh), {{-1, 1}, {}}},

    {"erf", nullptr, "float erf(float x)", Kind::f_f, DM_F_F(detmath::erf), {{-8, 8}, {}}},
    {"erfc", nullptr, "float erfc(float x)", Kind::f_f, DM_F_F(detmath::erfc), {{-8, 32}, {}}},
    {"gamma", nullptr, "float gamma(float x)", Kind::f_f, DM_F_F(detmath::gamma), {{-40, 40}, {}}},
    {"lgamma", nullptr, "float lgamma(float x), sign of gamma to signgam", Kind::lgamma, call_lgamma, {{-40, 64}, {}}},
    {"lgamma_r", nullptr, "float lgamma_r(float x, int* sign), sign of gamma to *sign", Kind::lgamma_r, call_lgamma_r, {{-40, 64}, {}}},
    {"j0", nullptr, "float j0(float x)", Kind::f_f, DM_F_F(detmath::j0), {{-64, 64}, {}}},
    {"y0", nullptr, "float y0(float x)", Kind::f_f, DM_F_F(detmath::y0), {{0, 64}, {}}},
    {"j1", nullptr, "float j1(float x)", Kind::f_f, DM_F_F(detmath::j1), {{-64, 64}, {}}},
    {"y1", nullptr, "float y1(float x)", Kind::f_f, DM_F_F(detmath::y1), {{0, 64}, {}}},
    {"jn", nullptr, "float jn(int n, float x)", Kind::f_if, DM_F_IF(detmath::jn), {{-40, 40}, {}}},
    {"yn", nullptr, "float yn(int n, float x)", Kind::f_if, DM_F_IF(detmath::yn), {{0, 40}, {}}},

    // ---- The correctly rounded family (detmath::cr), after every other function so that
    // the fingerprint's earlier lines stay as they were ----
    {"cr.exp", nullptr, "float cr::exp(float x)", Kind::f_f, DM_F_F(detmath::cr::exp), {{-104, 89}, {}}},
    {"cr.exp2", nullptr, "float cr::exp2(float x)", Kind::f_f, DM_F_F(detmath::cr::exp2), {{-150, 128}, {}}},
    {"cr.exp10", nullptr, "float cr::exp10(float x)", Kind::f_f, DM_F_F(detmath::cr::exp10), {{-46, 39}, {}}},
    {"cr.expm1", nullptr, "float cr::expm1(float x)", Kind::f_f, DM_F_F(detmath::cr::expm1), {{-20, 20}, {}}},
    {"cr.log", nullptr, "float cr::log(float x)", Kind::f_f, DM_F_F(detmath::cr::log), {{0, 16}, {}}},
    {"cr.log2", nullptr, "float cr::log2(float x)", Kind::f_f, DM_F_F(detmath::cr::log2), {{0, 16}, {}}},
    {"cr.log10", nullptr, "float cr::log10(float x)", Kind::f_f, DM_F_F(detmath::cr::log10), {{0, 16}, {}}},
    {"cr.log1p", nullptr, "float cr::log1p(float x)", Kind::f_f, DM_F_F(detmath::cr::log1p), {{-1, 15}, {}}},
    {"cr.sin", nullptr, "float cr::sin(float x)", Kind::f_f, DM_F_F(detmath::cr::sin), {{-16, 16}, {}}},
    {"cr.cos", nullptr, "float cr::cos(float x)", Kind::f_f, DM_F_F(detmath::cr::cos), {{-16, 16}, {}}},
    {"cr.tan", nullptr, "float cr::tan(float x)", Kind::f_f, DM_F_F(detmath::cr::tan), {{-16, 16}, {}}},
    {"cr.sinpi", nullptr, "float cr::sinpi(float x)", Kind::f_f, DM_F_F(detmath::cr::sinpi), {{-4, 4}, {}}},
    {"cr.cospi", nullptr, "float cr::cospi(float x)", Kind::f_f, DM_F_F(detmath::cr::cospi), {{-4, 4}, {}}},
    {"cr.atan", nullptr, "float cr::atan(float x)", Kind::f_f, DM_F_F(detmath::cr::atan), {{-16, 16}, {}}},
    {"cr.asin", nullptr, "float cr::asin(float x)", Kind::f_f, DM_F_F(detmath::cr::asin), {{-1, 1}, {}}},
    {"cr.acos", nullptr, "float cr::acos(float x)", Kind::f_f, DM_F_F(detmath::cr::acos), {{-1, 1}, {}}},
    // ---- end of the correctly rounded family ----
};

#undef DM_F_F
#undef DM_F_FF
#undef DM_F_FI
#undef DM_I_F
#undef DM_F_IF

}  // namespace

// The span takes its length from the array, so a new row needs no count updated. It stays valid
// for the whole run, as the table has static storage.
std::span<const Function> functions() { return table; }

// Searches the rows in order for an exact, case-sensitive match: "sqrt" and "my_sqrt" give the
// same row, while "exp" and "cr.exp" give different ones.
const Function* find_function(std::string_view name) {
    // Iterates by reference so that the address returned points into the table; a copy would be
    // gone on return. The alias is tested for null first, because comparing a string_view with a
    // null character pointer is undefined.
    for (const Function& f : table)
        if (name == f.name || (f.alias && name == f.alias)) return &f;
    // An unknown name ends here, so callers must check the pointer before using it.
    return nullptr;
}

// Counts the values a user types, not the C++ parameters: lgamma_r has two parameters but takes 1
// value, and cabs has one but takes 2, the parts x and y.
int arity(Kind k) {
    // There is no default case, so compilers that check switches over enums can warn when a new
    // Kind is not handled here.
    switch (k) {
        case Kind::f_f:
        case Kind::i_f:
        case Kind::lgamma:
        case Kind::lgamma_r: return 1;
        case Kind::f_ff:
        case Kind::f_fi:
        case Kind::f_if:
        case Kind::f_c:
        case Kind::f_cp: return 2;
    }
    // Reached only for a value that is none of the listed kinds; no real kind has arity 0.
    return 0;
}

}  // namespace detmath::cli
