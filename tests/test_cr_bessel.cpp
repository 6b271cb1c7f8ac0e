// SPDX-License-Identifier: MIT
// The correctly rounded j0, j1, y0 and y1: special values, parity, the small-x forms down
// to the subnormals (J1's ties at x/2, Y1's overflow edge), the seams at 1/2 and 32, the
// binary32 nearest each zero below 64 and next to zeros at large x (relative accuracy
// where the result is tiny), the huge arguments and the listed hard cases. That every
// other result is correctly rounded is proved by cr_check (sampled in the suite,
// exhaustive in docs/accuracy.md); the expected bits below are MPFR's.
#include "detmath/cr.hpp"
#include "test_util.hpp"

namespace cr = detmath::cr;
using dmtest::f32;
using dmtest::expect_cases;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000;

using Case = dmtest::BitCase;

TEST(CrBessel, SpecialValues) {
    // J0 even, J1 odd with J1(±0) = ±0; the infinities give zeros (J1 signed); Y0 and Y1
    // are -inf at ±0, +0 at +inf, and domain errors below 0 (-inf and the smallest
    // negative subnormal included).
    expect_cases("j0", cr::j0, {{0x00000000, 0x3f800000}, {0x80000000, 0x3f800000}, {pinf, 0x00000000}, {ninf, 0x00000000}});
    expect_cases("j1", cr::j1, {{0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {pinf, 0x00000000}, {ninf, 0x80000000}});
    for (auto* y : {cr::y0, cr::y1})
        expect_cases("y", y,
              {{0x00000000, ninf}, {0x80000000, ninf}, {pinf, 0x00000000}, {ninf, qnan}, {0x80000001, qnan},
               {0xbf800000, qnan}, {0xff7fffff, qnan}});
    for (auto* f : {cr::j0, cr::j1, cr::y0, cr::y1}) {
        EXPECT_NAN(f(f32(qnan)));
        EXPECT_NAN(f(f32(0xffc00000)));
    }
}

TEST(CrBessel, ParityBitForBit) {
    // j0(-x) = j0(x) and j1(-x) = -j1(x) on a stride of every binade, every path.
    for (std::uint32_t b = 0; b < 0x7f800000; b += 4093) {
        const float x = f32(b), mx = f32(b | 0x80000000);
        EXPECT_BITS(cr::j0(mx), dmtest::bits(cr::j0(x))) << dmtest::show(x);
        EXPECT_BITS(cr::j1(mx), dmtest::bits(cr::j1(x)) ^ 0x80000000) << dmtest::show(x);
    }
}

TEST(CrBessel, SmallArgumentsSeamsAndHugeArguments) {
    // The subnormals (J1 = x/2 rounded toward zero where x/2 is a midpoint: 2^-149 gives
    // +0, 3·2^-149 gives 2^-149), both sides of 2^-123 (where j1 stops taking x/2), the
    // small-x forms, both sides of 1/2 and of 32 (the seams between the three methods), and
    // the largest arguments.
    expect_cases("j0", cr::j0, {
        {0x00000001, 0x3f800000}, {0x00000002, 0x3f800000}, {0x00000003, 0x3f800000}, {0x00000005, 0x3f800000},
        {0x007fffff, 0x3f800000}, {0x00800001, 0x3f800000}, {0x01ffffff, 0x3f800000}, {0x02000000, 0x3f800000},
        {0x02000001, 0x3f800000}, {0x1e3ce508, 0x3f800000}, {0x2edbe6ff, 0x3f800000}, {0x39800000, 0x3f800000},
        {0x3a000000, 0x3f7fffff}, {0x3e800000, 0x3f7c03fe}, {0x3effffff, 0x3f703f8f}, {0x3f000000, 0x3f703f8f},
        {0x3f000001, 0x3f703f8e}, {0x3f800000, 0x3f43e3ff}, {0x40000000, 0x3e6543a0}, {0x41ffffff, 0x3e0d6492},
        {0x42000000, 0x3e0d6495}, {0x42000001, 0x3e0d649c}, {0x4b800000, 0xb7b11044}, {0x5a2d9274, 0x31d33f49},
        {0x7df8a3a0, 0x1ef3a2ad}, {0x7f7fffff, 0x1e3f4fea}});
    expect_cases("j1", cr::j1, {
        {0x00000001, 0x00000000}, {0x00000002, 0x00000001}, {0x00000003, 0x00000001}, {0x00000005, 0x00000002},
        {0x007fffff, 0x003fffff}, {0x00800001, 0x00400000}, {0x01ffffff, 0x017fffff}, {0x02000000, 0x01800000},
        {0x02000001, 0x01800001}, {0x1e3ce508, 0x1dbce508}, {0x2edbe6ff, 0x2e5be6ff}, {0x39800000, 0x39000000},
        {0x3a000000, 0x39800000}, {0x3e800000, 0x3dfe0155}, {0x3effffff, 0x3e781538}, {0x3f000000, 0x3e781539},
        {0x3f000001, 0x3e78153b}, {0x3f800000, 0x3ee14e4f}, {0x40000000, 0x3f13a43d}, {0x41ffffff, 0xbcd9d1ca},
        {0x42000000, 0xbcd9d13c}, {0x42000001, 0xbcd9d01f}, {0x4b800000, 0xb94b0e47}, {0x5a2d9274, 0xb182092f},
        {0x7df8a3a0, 0xa00f5b0f}, {0x7f7fffff, 0x9f469477}});
    expect_cases("y0", cr::y0, {
        {0x00000001, 0xc283a57c}, {0x00000002, 0xc282c38e}, {0x00000003, 0xc2823f65}, {0x00000005, 0xc28198e4},
        {0x007fffff, 0xc25eb227}, {0x00800001, 0xc25eb227}, {0x01ffffff, 0xc2596691}, {0x02000000, 0xc2596691},
        {0x02000001, 0xc2596691}, {0x1e3ce508, 0xc1eb213c}, {0x2edbe6ff, 0xc16bb863}, {0x39800000, 0xc0abcf54},
        {0x3a000000, 0xc09db06f}, {0x3e800000, 0xbf6e7b92}, {0x3effffff, 0xbee397f7}, {0x3f000000, 0xbee397f6},
        {0x3f000001, 0xbee397f3}, {0x3f800000, 0x3db4c011}, {0x40000000, 0x3f02a7fb}, {0x41ffffff, 0xbceb75ea},
        {0x42000000, 0xbceb755c}, {0x42000001, 0xbceb7440}, {0x4b800000, 0xb94b0e47}, {0x5a2d9274, 0xb182092f},
        {0x7df8a3a0, 0xa00f5b0f}, {0x7f7fffff, 0x9f469477}});
    // Y1 = -inf up to 0x00145f30, where -2/(πx) passes the largest binary32.
    expect_cases("y1", cr::y1, {
        {0x00000001, 0xff800000}, {0x00000002, 0xff800000}, {0x00000003, 0xff800000}, {0x00000005, 0xff800000},
        {0x007fffff, 0xfe22f985}, {0x00800001, 0xfe22f982}, {0x01ffffff, 0xfca2f984}, {0x02000000, 0xfca2f983},
        {0x02000001, 0xfca2f982}, {0x1e3ce508, 0xe05cdf32}, {0x2edbe6ff, 0xcfbdba3c}, {0x39800000, 0xc522f986},
        {0x3a000000, 0xc4a2f98e}, {0x3e800000, 0xc02d100f}, {0x3effffff, 0xbfbc5936}, {0x3f000000, 0xbfbc5935},
        {0x3f000001, 0xbfbc5934}, {0x3f800000, 0xbf47fd90}, {0x40000000, 0xbddb33d2}, {0x41ffffff, 0xbe0ddeaf},
        {0x42000000, 0xbe0ddeb2}, {0x42000001, 0xbe0ddeb9}, {0x4b800000, 0x37b11041}, {0x5a2d9274, 0xb1d33f49},
        {0x7df8a3a0, 0x9ef3a2ad}, {0x7f7fffff, 0x9e3f4fea},
        {0x00145f30, ninf}, {0x00145f31, 0xff7ffff9}});
}

TEST(CrBessel, NearestToTheZeros) {
    // The binary32 nearest each zero below 64, and the arguments of three large-x windows
    // whose results are smallest beside the oscillation's envelope: the result is tiny
    // and must keep its relative accuracy.
    expect_cases("j0", cr::j0, {
        {0x4019e8a9, 0x33726247}, {0x40b0a47b, 0x32d240be}, {0x410a75ab, 0x33de60e5}, {0x413caa20, 0xb172976f},
        {0x416ee50a, 0xb1deb3ec}, {0x4190918a, 0x31b1104e}, {0x41a9b16f, 0xb4214fdd}, {0x41c2d1dd, 0x34067b47},
        {0x41dbf2a5, 0x336959ae}, {0x41f513ad, 0x34030e59}, {0x42071a71, 0xb4590955}, {0x4213ab1c, 0x33b600ad},
        {0x42203bd4, 0xb2963192}, {0x422ccc96, 0xb3c5c3c9}, {0x42395d60, 0x34689b83}, {0x4245ee31, 0xb4063eaf},
        {0x42527f07, 0x3448dc3a}, {0x425f0fe2, 0xb2b3d5c6}, {0x426ba0c0, 0x3427e87a}, {0x427831a2, 0x3319ac67},
        {0x462ae8f6, 0x322bd16c}, {0x71541505, 0x1cd99bf2}, {0x7f71f4b6, 0x94c49682}});
    expect_cases("j1", cr::j1, {
        {0x40753aac, 0xb304f069}, {0x40e07fb0, 0x336c2858}, {0x4122c687, 0xb3f3d676}, {0x41552dd8, 0x33b4c0ac},
        {0x4183c3da, 0xb3fafb2c}, {0x419ced47, 0xb3a73a20}, {0x41b614a7, 0x3323fb7f}, {0x41cf3ab8, 0xb40a7dbd},
        {0x41e85fe8, 0xb3dae8cb}, {0x4200c23b, 0xb481c002}, {0x420d5448, 0x346c9bc8}, {0x4219e629, 0xb37c8cda},
        {0x422677e8, 0xb4665039}, {0x4233098b, 0x331da15d}, {0x423f9b19, 0xb44e6c86}, {0x424c2c94, 0xb45ed442},
        {0x4258be02, 0xb3c8f21f}, {0x42654f63, 0x3394229e}, {0x4271e0ba, 0xb439ffbd}, {0x427e7207, 0xb448ecbf},
        {0x461d30a9, 0x323ca409}, {0x714aa153, 0x1bc5d8a9}, {0x7f7e9321, 0x96e16cec}});
    expect_cases("y0", cr::y0, {
        {0x3f64c176, 0x3249d11a}, {0x407d4a9a, 0x332f1f83}, {0x40e2c0ee, 0xb2bc54a2}, {0x41238eba, 0xb3a58577},
        {0x4155c70e, 0xb30179d7}, {0x418401e4, 0xb416e01e}, {0x419d2167, 0x31e69825}, {0x41b64198, 0xb2d8c7e2},
        {0x41cf6238, 0x33f29c1c}, {0x41e88322, 0x33b1b7f7}, {0x4200d221, 0xb2809c36}, {0x420d62c4, 0x345818f6},
        {0x4219f376, 0xb47ce7af}, {0x42268434, 0xb29d4460}, {0x423314fa, 0xb4577c32}, {0x423fa5c8, 0x338f784f},
        {0x424c369c, 0x33db8676}, {0x4258c774, 0x33d5d56e}, {0x42655851, 0x33b1cc4f}, {0x4271e931, 0xb3b45476},
        {0x427e7a14, 0x33f0dda8}, {0x4622d5cb, 0xb01b40ba}, {0x714aa153, 0x1bc5d8a9}, {0x7f7e9321, 0x96e16cec}});
    expect_cases("y1", cr::y1, {
        {0x400c9df7, 0x33396749}, {0x40adbff2, 0x339e3c11}, {0x4109893d, 0xb3f9d6c7}, {0x413bfc8a, 0xb355608f},
        {0x416e5bec, 0xb36a7c04}, {0x419058e3, 0x33e13130}, {0x41a9812a, 0xb3ca81f6}, {0x41c2a7d2, 0xb423503f},
        {0x41dbcd67, 0xb40db7d7}, {0x41f4f240, 0x335e2eb7}, {0x42070b48, 0xb40c1c3d}, {0x42139d3e, 0xb4549542},
        {0x42202f0c, 0xb366e158}, {0x422cc0bc, 0x33f3934c}, {0x42395254, 0xb3adf6ce}, {0x4245e3d9, 0xb45ad953},
        {0x4252754d, 0x33b788d8}, {0x425f06b4, 0xb402f01d}, {0x426b980f, 0xb421f750}, {0x42782962, 0xb43ee590},
        {0x462543d4, 0x30f64df3}, {0x71541505, 0x9cd99bf2}, {0x7f71f4b6, 0x14c49682}});
}

TEST(CrBessel, ListedHardCases) {
    // The arguments whose binary64 results lie on the wrong side of a midpoint (found by the
    // exhaustive runs, listed in the sources by |x|), with both signs for j0 and j1.
    const Case j0_cases[] = {{0x4b686245, 0xb955a5e1}, {0x4b91040f, 0xb8a4bda5}, {0x5a2d9274, 0x31d33f49},
                             {0x7df8a3a0, 0x1ef3a2ad}};
    const Case j1_cases[] = {{0x663ae086, 0x2be3418b}, {0x6ac7223a, 0xa9195139}};
    for (const Case& c : j0_cases) {
        EXPECT_BITS(cr::j0(f32(c.in)), c.out);
        EXPECT_BITS(cr::j0(f32(c.in | 0x80000000)), c.out);
    }
    for (const Case& c : j1_cases) {
        EXPECT_BITS(cr::j1(f32(c.in)), c.out);
        EXPECT_BITS(cr::j1(f32(c.in | 0x80000000)), c.out ^ 0x80000000);
    }
    expect_cases("y0", cr::y0, {{0x408277e1, 0xbd41959f}, {0x663ae086, 0x2be3418b}, {0x6ac7223a, 0xa9195139}});
    expect_cases("y1", cr::y1, {{0x54b3b0ae, 0x343a16cd}, {0x5a2d9274, 0xb1d33f49}, {0x7df8a3a0, 0x9ef3a2ad}});
}

}  // namespace
