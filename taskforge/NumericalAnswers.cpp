// The numerical-answer questions: a few explicit Euler steps and a few bisection halvings,
// with the reference answer computed in single precision and truncated to three decimals.

#include "taskforge/NumericalAnswers.h"

#include "taskforge/Builders.h"
#include "taskforge/Generators.h"
#include "taskforge/MMixNum.h"

#include <cmath>

namespace {

constexpr const char* kAnswerHint = "\nОтвет ввести с точностью три знака после точки.\nЦелую часть отделять от дробной точкой.";

// Half a unit of the third decimal, the last one the questions ask for: an answer right to
// three decimals passes, the neighbouring step's or halving's does not.
constexpr double kAnswerMargin = 0.0005;

// `value` truncated toward zero to three decimals, in single precision.
float ThreeDecimals(float value) { return std::trunc(value * 1000.0f) * 0.001f; }

double Power(double x, int exponent) {
    double result = 1;
    for (int i = 0; i < exponent; ++i) result *= x;
    return result;
}

// The value truncated toward zero to an integer.
std::int32_t Truncated(double value) { return static_cast<std::int32_t>(value); }

}  // namespace

float EulerAnswer(std::int32_t variant, double a, double b, double c, float h, std::int32_t n) {
    auto f = [&](double x) { return variant == 0 ? a * x + b : a * Power(x, variant + 1); };
    // The running value is rounded to single precision after every step.
    float y = static_cast<float>(c);
    for (std::int32_t i = 0; i < n; ++i) y = static_cast<float>(y + h * f(i * static_cast<double>(h)));
    return ThreeDecimals(y);
}

double EquationValue(eEquation equation, double x) {
    switch (equation) {
    case eEquation::Square: return x * x - 4;
    case eEquation::Cube: return x * x * x + 5;
    case eEquation::Exponent: break;
    }
    return std::exp(x) - 10;
}

bool HoldsOneRoot(eEquation equation, std::int32_t low, std::int32_t high) {
    // Where the intervals are drawn each function has one root (x^2 - 4 only 2: no interval
    // reaches below -1), so a change of sign between the ends is exactly that root inside.
    return EquationValue(equation, low) * EquationValue(equation, high) < 0;
}

float BisectionAnswer(eEquation equation, std::int32_t low, std::int32_t high, std::int32_t n) {
    auto sign = [equation](double x) { return EquationValue(equation, x) >= 0 ? 1 : -1; };
    float a = static_cast<float>(low), b = static_cast<float>(high), m = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        m = (a + b) * 0.5f;
        if (sign(a) == sign(m))
            a = m;
        else
            b = m;
    }
    return ThreeDecimals(m);
}

void GenEulerMethod(Math1Exam& exam, GRandom& random) {
    static const double kValues[] = {0.5, 1, 2, 3};
    MMixNum pool(random, 4, 0);
    const double a = kValues[pool.Next()];
    const double b = kValues[pool.Next()];
    const double c = kValues[pool.Next()];
    const std::int32_t n = 2 + random.Below(3);
    const auto h = static_cast<float>(0.1 * (1 + random.Below(3)));
    const std::int32_t v = random.Below(4);

    GString text(QuestionTextCapacity);
    text.AppendText("Дана задача Коши:\n y'=f(x), y(0)=c.\n");
    text.AppendText("Найти значение ").AppendText(GMath("#l(y," + std::to_string(n) + ")").text());
    text.AppendText(" явным методом Эйлера, если шаг интегрирования h - постоянный.\nГде f(x)=");
    if (v == 0) {
        text.AppendText("ax+b").AppendText(", a=").AppendText(GNumber(a)).AppendText(", b=").AppendText(GNumber(b));
        text.AppendText(", c=").AppendText(GNumber(c)).AppendText(", h=").AppendText(GNumber(h));
    } else {
        text.AppendText(GMath("a$#v(x," + std::to_string(v + 1) + ")").text());
        text.AppendText(", a=").AppendText(GNumber(a)).AppendText(", c=").AppendText(GNumber(c));
        text.AppendText(", h=").AppendText(GNumber(h)).AppendText(".");
    }
    text.AppendText(kAnswerHint);
    exam.AddTicket(GNumInput(GQuestTabl(text.text()), GStandNumber(EulerAnswer(v, a, b, c, h, n), kAnswerMargin)));
}

void GenBisection(Math1Exam& exam, GRandom& random) {
    struct sEquation {
        const char* formula;
        double lowFrom, highFrom;  // L and R are these + 0.5 (lrand mod 6)
    };
    static const sEquation kEquations[] = {
        {"#v(x,2)$-$4$=$0", -1, 2.5}, {"#v(x,3)$+$5$=$0", -4.5, -1.5}, {"#v(e,x)$-$10$=$0", -1, 2.5}};
    const std::int32_t v = random.Below(3);
    const sEquation& equation = kEquations[v];
    const std::int32_t n = 3 + random.Below(4);
    std::int32_t low = 0, high = 0;
    do {  // an interval without the root is drawn again
        low = Truncated(0.5 * random.Below(6) + equation.lowFrom);
        high = Truncated(0.5 * random.Below(6) + equation.highFrom);
    } while (!HoldsOneRoot(static_cast<eEquation>(v), low, high));

    GString text(QuestionTextCapacity);
    text.AppendText("Дано трансцендентное уравнение ").AppendText(GMath(equation.formula).text());
    text.AppendText(" и промежуток [").AppendText(GNumber(low)).AppendText(", ").AppendText(GNumber(high));
    text.AppendText("].\nНайти ").AppendText(GNumber(n));
    text.AppendText("-e приближение к корню этого уравнения методом половинного деления.").AppendText(kAnswerHint);
    const float answer = BisectionAnswer(static_cast<eEquation>(v), low, high, n);
    exam.AddTicket(GNumInput(GQuestTabl(text.text()), GStandNumber(answer, kAnswerMargin)));
}
