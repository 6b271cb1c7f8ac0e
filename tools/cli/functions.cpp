// SPDX-License-Identifier: MIT
// The table of the public functions, one entry per line of src/core/registry.def.
#include "functions.hpp"

#include <sstream>
#include <type_traits>
#include <vector>

#include "detmath/cr.hpp"
#include "detmath/math.hpp"
#include "host.hpp"

// The call of detmath's function for each kind.
#define DM_CALL_f_f(F) return Result{F(a.x), 0};
#define DM_CALL_f_ff(F) return Result{F(a.x, a.y), 0};
#define DM_CALL_f_fi(F) return Result{F(a.x, a.n), 0};
#define DM_CALL_i_f(F) return Result{0.0f, F(a.x)};
#define DM_CALL_f_if(F) return Result{F(a.n, a.x), 0};
#define DM_CALL_f_c(F) return Result{F(detmath::complex{a.x, a.y}), 0};
#define DM_CALL_f_cp(F)                   \
    const detmath::complex z{a.x, a.y}; \
    return Result{F(&z), 0};
#define DM_CALL_f_fip(F)            \
    int sign = 0;                   \
    const float v = F(a.x, &sign);  \
    return Result{v, sign};
#define DM_CALL_f_fs(F)            \
    const float v = F(a.x);        \
    return Result{v, detmath::signgam};
#define DM_CALL_f_fff(F) return Result{F(a.x, a.y, a.z), 0};
#define DM_CALL_f_ffip(F)               \
    int quo = 0;                        \
    const float v = F(a.x, a.y, &quo);  \
    return Result{v, quo};
#define DM_CALL_f_fp(F)              \
    float part = 0.0f;               \
    const float v = F(a.x, &part);   \
    return Result{v, 0, part};
#define DM_CALL_v_fpp(F)        \
    float first = 0.0f, second = 0.0f; \
    F(a.x, &first, &second);         \
    return Result{first, 0, second};

namespace detmath::host {
namespace {
using cli::Args;
using cli::Call;
using cli::Kind;
using cli::Result;

// The host's function of a registry line as a generic lambda, named from inside
// namespace detmath::host (where the adapters of host.hpp are found first) and callable
// with the arguments of its kind exactly where the C library declares it: the float
// Bessel functions, lgammaf_r and exp10f are GNU and BSD extensions that the Windows C
// runtime lacks, and there those lines have no host call (Function::host is null).
#define DETMATH_HOST_FN(HOST) [](auto... v) -> decltype(HOST(v...)) { return HOST(v...); }

// The call of the host function F for a line of kind K, or nullptr where F cannot be
// called with K's arguments. A complex argument goes to the host as its two parts.
template <Kind K, class F>
constexpr Call call_of(F) {
    if constexpr (K == Kind::f_f || K == Kind::f_fs) {
        if constexpr (std::is_invocable_v<F, float>) return [](const Args& a) noexcept { return Result{F{}(a.x), 0}; };
        else return nullptr;
    } else if constexpr (K == Kind::i_f) {
        if constexpr (std::is_invocable_v<F, float>) return [](const Args& a) noexcept { return Result{0.0f, F{}(a.x)}; };
        else return nullptr;
    } else if constexpr (K == Kind::f_ff || K == Kind::f_c || K == Kind::f_cp) {
        if constexpr (std::is_invocable_v<F, float, float>)
            return [](const Args& a) noexcept { return Result{F{}(a.x, a.y), 0}; };
        else return nullptr;
    } else if constexpr (K == Kind::f_fi) {
        if constexpr (std::is_invocable_v<F, float, int>)
            return [](const Args& a) noexcept { return Result{F{}(a.x, a.n), 0}; };
        else return nullptr;
    } else if constexpr (K == Kind::f_if) {
        if constexpr (std::is_invocable_v<F, int, float>)
            return [](const Args& a) noexcept { return Result{F{}(a.n, a.x), 0}; };
        else return nullptr;
    } else if constexpr (K == Kind::f_fff) {
        if constexpr (std::is_invocable_v<F, float, float, float>)
            return [](const Args& a) noexcept { return Result{F{}(a.x, a.y, a.z), 0}; };
        else return nullptr;
    } else if constexpr (K == Kind::f_ffip) {
        if constexpr (std::is_invocable_v<F, float, float, int*>) {
            return [](const Args& a) noexcept {
                int quo = 0;
                const float v = F{}(a.x, a.y, &quo);
                return Result{v, quo};
            };
        } else {
            return nullptr;
        }
    } else if constexpr (K == Kind::f_fp) {
        if constexpr (std::is_invocable_v<F, float, float*>) {
            return [](const Args& a) noexcept {
                float part = 0.0f;
                const float v = F{}(a.x, &part);
                return Result{v, 0, part};
            };
        } else {
            return nullptr;
        }
    } else if constexpr (K == Kind::v_fpp) {
        if constexpr (std::is_invocable_v<F, float, float*, float*>) {
            return [](const Args& a) noexcept {
                float first = 0.0f, second = 0.0f;
                F{}(a.x, &first, &second);
                return Result{first, 0, second};
            };
        } else {
            return nullptr;
        }
    } else {
        static_assert(K == Kind::f_fip);
        if constexpr (std::is_invocable_v<F, float, int*>) {
            return [](const Args& a) noexcept {
                int sign = 0;
                const float v = F{}(a.x, &sign);
                return Result{v, sign};
            };
        } else {
            return nullptr;
        }
    }
}

#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ...) \
    constexpr Call NAME##_host = call_of<Kind::KIND>(DETMATH_HOST_FN(HOST));
#include "core/registry.def"
#define DETMATH_FUNCTION(...)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ...) \
    constexpr Call cr_##NAME##_host = call_of<Kind::KIND>(DETMATH_HOST_FN(HOST));
#include "core/registry.def"

// glibc has every host function the registry names: there a missing one is a misspelt
// HOST column, not a gap of the C library.
#if defined(__GLIBC__)
#define DETMATH_FUNCTION(NAME, ...) static_assert(NAME##_host, "registry: no host function for " #NAME);
#define DETMATH_CR_FUNCTION(NAME, ...) static_assert(cr_##NAME##_host, "registry: no host function for cr." #NAME);
#include "core/registry.def"
#endif
}  // namespace
}  // namespace detmath::host

namespace detmath::cli {

namespace {

#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ...) \
    Result NAME##_call(const Args& a) noexcept { DM_CALL_##KIND(detmath::CXX) }
#include "core/registry.def"
#define DETMATH_FUNCTION(...)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ...) \
    Result cr_##NAME##_call(const Args& a) noexcept { DM_CALL_##KIND(detmath::cr::CXX) }
#include "core/registry.def"

// The number of names in a PARAMS string and of parameters of a kind, so that a line's
// names cannot disagree with its signature.
constexpr int names_in(const char* params) {
    int n = 1;
    for (const char* c = params; *c; ++c) n += *c == ',';
    return n;
}
constexpr int params_of(Kind k) {
    return k == Kind::f_f || k == Kind::i_f || k == Kind::f_fs || k == Kind::f_c || k == Kind::f_cp ? 1
           : k == Kind::f_fff || k == Kind::f_ffip || k == Kind::v_fpp                             ? 3
                                                                                                   : 2;
}
#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, ...) \
    static_assert(names_in(PARAMS) == params_of(Kind::KIND), "registry: the names of " #NAME " do not fit its kind");
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, PARAMS, ...)                  \
    static_assert(names_in(PARAMS) == params_of(Kind::KIND),              \
                  "registry: the names of cr." #NAME " do not fit its kind");
#include "core/registry.def"

constexpr Function table[] = {
#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ULPS, WHY, FAILS, FAILS_WHY) \
    {#NAME, #CXX, Kind::KIND, PARAMS, NAME##_call, {{LO1, HI1}, {LO2, HI2}}, #HOST, host::NAME##_host,   \
     {ULPS, WHY, FAILS, FAILS_WHY}},
#include "core/registry.def"
// The correctly rounded family, after every other function so that the fingerprint's
// earlier lines stay as they were.
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ULPS, WHY, FAILS, FAILS_WHY)   \
    {"cr." #NAME, "cr::" #CXX, Kind::KIND, PARAMS, cr_##NAME##_call, {{LO1, HI1}, {LO2, HI2}}, #HOST,        \
     host::cr_##NAME##_host, {ULPS, WHY, FAILS, FAILS_WHY}},
#define DETMATH_FUNCTION(...)
#include "core/registry.def"
};

}  // namespace

std::span<const Function> functions() { return table; }

const Function* find_function(std::string_view name) {
    for (const Function& f : table)
        if (name == f.name || name == f.cxx_name) return &f;
    return nullptr;
}

int arity(Kind k) {
    switch (k) {
        case Kind::f_f:
        case Kind::i_f:
        case Kind::f_fs:
        case Kind::f_fip:
        case Kind::f_fp:
        case Kind::v_fpp: return 1;
        case Kind::f_fff: return 3;
        case Kind::f_ffip:
        case Kind::f_ff:
        case Kind::f_fi:
        case Kind::f_if:
        case Kind::f_c:
        case Kind::f_cp: return 2;
    }
    return 0;
}

std::string signature(const Function& f) {
    const char* types = "";
    const char* note = "";
    switch (f.kind) {
        case Kind::f_f: types = "float"; break;
        case Kind::f_ff: types = "float float"; break;
        case Kind::f_fi: types = "float int"; break;
        case Kind::i_f: types = "float"; break;
        case Kind::f_if: types = "int float"; break;
        case Kind::f_c: types = "complex"; note = ", z given as x y"; break;
        case Kind::f_cp: types = "const complex*"; note = ", z given as x y"; break;
        case Kind::f_fip: types = "float int*"; note = f.name == std::string_view("lgamma_r") ? ", sign of gamma to *sign" : ", the exponent to *exp"; break;
        case Kind::f_fs: types = "float"; note = ", sign of gamma to signgam"; break;
        case Kind::f_fff: types = "float float float"; break;
        case Kind::f_ffip: types = "float float int*"; note = ", the quotient's low bits to *quo"; break;
        case Kind::f_fp: types = "float float*"; note = ", the integral part to *iptr"; break;
        case Kind::v_fpp: types = "float float* float*"; note = ", both outputs printed"; break;
    }
    std::vector<std::string> type_list, names;
    {
        std::istringstream in(types);
        for (std::string t; in >> t;) type_list.push_back(t == "const" ? (in >> t, "const " + t) : t);
    }
    {
        std::istringstream in(f.params);
        for (std::string p; std::getline(in >> std::ws, p, ',');) names.push_back(p);
    }
    const char* result = f.kind == Kind::i_f ? "int " : f.kind == Kind::v_fpp ? "void " : "float ";
    std::string s = std::string(result) + f.name + "(";
    for (std::size_t i = 0; i < type_list.size(); ++i)
        s += (i ? ", " : "") + type_list[i] + " " + (i < names.size() ? names[i] : "?");
    return s + ")" + note;
}

}  // namespace detmath::cli
