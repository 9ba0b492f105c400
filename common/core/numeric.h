// Numeric model of the reports: every stored quantity is a single-precision float,
// every expression is evaluated in extended precision (long double) and rounded
// once when stored.
#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/errors.h"

namespace telai {

using real = float;        // a stored quantity
using ext = long double;   // an intermediate value inside one expression

// Promote a stored float into an expression, so that no intermediate is rounded.
inline ext x(float v) { return static_cast<ext>(v); }

// Round an expression to a stored float; an infinite or undefined result is "Overflow".
[[noreturn]] void store_overflow();
inline float store(ext v) {
    float f = static_cast<float>(v);
    if (!std::isfinite(f)) [[unlikely]] store_overflow();
    return f;
}

// a / b: "Division by zero" when b = 0 and a != 0, "Overflow" for 0 / 0.
[[noreturn]] void divide_by_zero(ext a);
inline ext divide(ext a, ext b) {
    if (b == 0) [[unlikely]] divide_by_zero(a);
    return a / b;
}
// Square root: "Illegal function call" for a negative argument.
ext root(ext a);

// A real holding a whole number used as an index or count: nearest integer, halves
// to even. Out of the int range is "Overflow".
long to_index(float v);

// 1-based table of fixed size; index 0 exists but programs leave it unused.
// An index outside 0..size is the fatal error "Subscript out of range".
template <class T>
class Table {
public:
    Table() = default;
    explicit Table(long size, const T& fill = T()) { resize(size, fill); }
    void resize(long size, const T& fill = T()) {
        if (size < 0) fatal_error("Subscript out of range");
        data_.assign(static_cast<std::size_t>(size) + 1, fill);
    }
    long size() const { return static_cast<long>(data_.size()) - 1; }
    T& operator()(long i) { check(i); return data_[static_cast<std::size_t>(i)]; }
    const T& operator()(long i) const { check(i); return data_[static_cast<std::size_t>(i)]; }
    T& operator[](long i) { return (*this)(i); }
    const T& operator[](long i) const { return (*this)(i); }
    void fill(const T& v) { for (auto& e : data_) e = v; }
    // The entries 0..size as contiguous storage, for a kernel that has checked its
    // index range against size() once, before its loops.
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
private:
    void check(long i) const {
        if (i < 0 || i >= static_cast<long>(data_.size())) fatal_error("Subscript out of range");
    }
    std::vector<T> data_;
};

// 1-based two-dimensional table (rows 0..r, columns 0..c).
template <class T>
class Table2 {
public:
    Table2() = default;
    Table2(long rows, long cols, const T& fill = T()) { resize(rows, cols, fill); }
    void resize(long rows, long cols, const T& fill = T()) {
        if (rows < 0 || cols < 0) fatal_error("Subscript out of range");
        rows_ = rows; cols_ = cols;
        data_.assign(static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(cols + 1), fill);
    }
    long rows() const { return rows_; }
    long cols() const { return cols_; }
    T& operator()(long i, long j) { return data_[index(i, j)]; }
    const T& operator()(long i, long j) const { return data_[index(i, j)]; }
    void fill(const T& v) { for (auto& e : data_) e = v; }
    // Row-major contiguous storage, entry (i, j) at data()[i * stride() + j], for a
    // kernel that has checked its index ranges against rows() and cols() once,
    // before its loops.
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    long stride() const { return cols_ + 1; }
private:
    std::size_t index(long i, long j) const {
        if (i < 0 || i > rows_ || j < 0 || j > cols_) fatal_error("Subscript out of range");
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(cols_ + 1) + static_cast<std::size_t>(j);
    }
    long rows_ = -1, cols_ = -1;
    std::vector<T> data_;
};

// Unchecked views of a table for the inner loops of a kernel, made once the kernel
// has checked that every index its loops reach lies in the table: up to `rows`
// and `cols` (a Table2) or up to `size` (a Table), from 0. Outside the table the
// view is not made: "Subscript out of range".
template <class T>
class GridView {
public:
    template <class Table>
    GridView(Table& table, long rows, long cols) : data_(table.data()), stride_(table.stride()) {
        if (rows > table.rows() || cols > table.cols()) fatal_error("Subscript out of range");
    }
    T& operator()(long i, long j) const { return data_[i * stride_ + j]; }
private:
    T* data_;
    long stride_;
};

template <class T>
class LineView {
public:
    template <class Table>
    LineView(Table& table, long size) : data_(table.data()) {
        if (size > table.size()) fatal_error("Subscript out of range");
    }
    T& operator()(long i) const { return data_[i]; }
private:
    T* data_;
};

}  // namespace telai
