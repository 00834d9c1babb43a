/*
 * Supplies two formula builders for parser tests: one turns a syntax tree into text so its shape
 * can be compared, the other computes its numeric value. Both walk the tree recursively from the
 * node given to Build and return a result allocated with new, which its receiver has to delete.
 */
#pragma once

#include "Zolva/Math/Formula/EFormulaToken.h"
#include "Zolva/Math/Formula/TIFormulaBuilder.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ZolvaTest {

// The name of a node type as the formula grammar spells it.
inline const char* FormulaTokenName(int type)
{
    // Indexed by the distance from FormulaTokenParam, so the entries must keep the order of the
    // enum without gaps. A token added in the middle needs its name at the same place, or the
    // later names shift.
    static const char* const names[] = {"PARAM", "NEGATE", "STRING", "OR", "AND", "EQUALS", "NOTEQUALS", "LTH",
        "LTEQ", "GT", "GTEQ", "PLUS", "MINUS", "MULT", "DIV", "MOD", "POW", "NOT", "INTEGER", "FLOAT", "DATETIME",
        "BOOLEAN", "IDENT"};
    if (type < Zolva::Math::FormulaTokenParam || type > Zolva::Math::FormulaTokenIdent)
        return "?";
    return names[type - Zolva::Math::FormulaTokenParam];
}

// Prints a tree: a leaf as TYPE:text, a node with children as (TYPE:text child ...).
class CTreePrinter : public Zolva::Math::TIFormulaBuilder<std::string>
{
public:
    // Counts calls of Build, not nodes, because the recursion runs through the static Print.
    int m_Calls = 0;

    std::string* Build(const Zolva::Math::CFormulaNode& node) override
    {
        ++m_Calls;
        return new std::string(Print(node));
    }

    static std::string Print(const Zolva::Math::CFormulaNode& node)
    {
        // A null text is printed as <null>, since a string must not be built from a null pointer.
        const char* text = node.GetText();
        std::string s = std::string(FormulaTokenName(node.GetType())) + ":" + (text ? text : "<null>");
        if (node.GetChildCount() == 0)
            return s;
        for (int i = 0; i < node.GetChildCount(); ++i)
            s += " " + Print(node.GetChild(i));
        // A PLUS node with text + over the integers 1 and 2 becomes (PLUS:+ INTEGER:1 INTEGER:2).
        return "(" + s + ")";
    }
};

// Evaluates a tree of numbers and arithmetic operators; anything else gives null.
class CEvaluator : public Zolva::Math::TIFormulaBuilder<double>
{
public:
    double* Build(const Zolva::Math::CFormulaNode& node) override
    {
        double value = 0.0;
        return Evaluate(node, value) ? new double(value) : nullptr;
    }

private:
    // Writes `value` only on success. An unsupported node at any depth returns false up the
    // recursion, and Build then gives null. Operator nodes must have their one or two children.
    static bool Evaluate(const Zolva::Math::CFormulaNode& node, double& value)
    {
        using namespace Zolva::Math;
        double a = 0.0;
        double b = 0.0;
        switch (node.GetType())
        {
        case FormulaTokenInteger:
        case FormulaTokenFloat:
            value = std::strtod(node.GetText(), nullptr);
            return true;
        case FormulaTokenNegate:
            if (!Evaluate(node.GetChild(0), a))
                return false;
            value = -a;
            return true;
        case FormulaTokenPlus:
        case FormulaTokenMinus:
        case FormulaTokenMult:
        case FormulaTokenDiv:
        case FormulaTokenMod:
        case FormulaTokenPow:
            if (!Evaluate(node.GetChild(0), a) || !Evaluate(node.GetChild(1), b))
                return false;
            switch (node.GetType())
            {
            case FormulaTokenPlus: value = a + b; break;
            case FormulaTokenMinus: value = a - b; break;
            case FormulaTokenMult: value = a * b; break;
            case FormulaTokenDiv: value = a / b; break;
            // The result takes the sign of the dividend: -7 and 3 give -1.
            case FormulaTokenMod: value = std::fmod(a, b); break;
            // Only FormulaTokenPow gets here, because the outer case labels admit just these six
            // operators.
            default: value = std::pow(a, b); break;
            }
            return true;
        default:
            return false;
        }
    }
};

} // namespace ZolvaTest
