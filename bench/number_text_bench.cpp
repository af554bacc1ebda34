// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The float writer and reader against the C library on the same values:
// writeFloat against snprintf("%.15Lg"), readFloat against strtold on the
// texts the writer wrote, and on the same values written with 20 to 40
// significant digits, as a user may paste them: the reader's hard case, more
// digits than one 64-bit integer holds, and a tenth of them so small that
// only the C library's reader reads them. The values are those the program
// writes: segment lengths and totals in metres, prices, expenses, with a
// share of values in exponent form.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace {

using netcost::Extended;

const netcost::Separators kComma{};

std::vector<Extended> sampleValues() {
    std::mt19937_64 random(20240601);
    std::uniform_int_distribution<int> coordinate(0, 8000);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<Extended> values;
    Extended total = 0;
    for (int i = 0; i < 1024; ++i) {
        const Extended dx = coordinate(random) - 4000, dy = coordinate(random) - 3000;
        const Extended segment = std::sqrt(dx * dx + dy * dy) / 150 * 2.5L;
        total += segment;
        switch (kind(random)) {
            case 0: values.push_back(std::ldexp(segment, -40)); break;  // exponent form, small
            case 1: values.push_back(segment * 1e18L); break;           // exponent form, large
            case 2: values.push_back(std::round(segment)); break;        // a whole number
            case 3: values.push_back(total * 12.75L); break;             // expenses
            case 4: values.push_back(total); break;
            default: values.push_back(segment); break;
        }
    }
    return values;
}

const std::vector<Extended>& values() {
    static const std::vector<Extended> v = sampleValues();
    return v;
}

const std::vector<netcost::Text>& writtenTexts() {
    static const std::vector<netcost::Text> texts = [] {
        std::vector<netcost::Text> t;
        for (Extended v : values()) t.push_back(netcost::writeFloat(v, kComma));
        return t;
    }();
    return texts;
}

// The same texts with the C locale's point, as strtold reads them.
std::vector<std::string> withPoint(const std::vector<netcost::Text>& texts) {
    std::vector<std::string> ascii;
    for (const auto& text : texts) {
        std::string t(text.begin(), text.end());
        for (char& c : t)
            if (c == ',') c = '.';
        ascii.push_back(t);
    }
    return ascii;
}

const std::vector<std::string>& asciiTexts() {
    static const std::vector<std::string> texts = withPoint(writtenTexts());
    return texts;
}

// The values with 20 to 40 significant digits, in the comma locale; every
// tenth one divided by 10^40, beyond the reader's exact paths.
const std::vector<netcost::Text>& longTexts() {
    static const std::vector<netcost::Text> texts = [] {
        std::vector<netcost::Text> t;
        int digits = 20;
        for (Extended v : values()) {
            if (t.size() % 10 == 9) v /= 1e40L;
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, v);
            digits = digits == 40 ? 20 : digits + 1;
            netcost::Text text(buffer, buffer + std::char_traits<char>::length(buffer));
            for (char32_t& c : text)
                if (c == U'.') c = U',';
            t.push_back(text);
        }
        return t;
    }();
    return texts;
}

const std::vector<std::string>& asciiLongTexts() {
    static const std::vector<std::string> texts = withPoint(longTexts());
    return texts;
}

void Writer_netcost(benchmark::State& state) {
    const auto& v = values();
    std::size_t i = 0;
    for (auto _ : state) {
        netcost::Text text = netcost::writeFloat(v[i++ & 1023], kComma);
        benchmark::DoNotOptimize(text.data());
    }
}

void Writer_snprintf(benchmark::State& state) {
    const auto& v = values();
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", v[i++ & 1023]));
        benchmark::ClobberMemory();
    }
}

void readEach(benchmark::State& state, const std::vector<netcost::Text>& texts) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(netcost::readFloat(texts[i++ & 1023], kComma));
}

void strtoldEach(benchmark::State& state, const std::vector<std::string>& texts) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(std::strtold(texts[i++ & 1023].c_str(), nullptr));
}

void Reader_netcost(benchmark::State& state) { readEach(state, writtenTexts()); }
void Reader_strtold(benchmark::State& state) { strtoldEach(state, asciiTexts()); }
void LongReader_netcost(benchmark::State& state) { readEach(state, longTexts()); }
void LongReader_strtold(benchmark::State& state) { strtoldEach(state, asciiLongTexts()); }

}  // namespace

BENCHMARK(Writer_netcost);
BENCHMARK(Writer_snprintf);
BENCHMARK(Reader_netcost);
BENCHMARK(Reader_strtold);
BENCHMARK(LongReader_netcost);
BENCHMARK(LongReader_strtold);

BENCHMARK_MAIN();
