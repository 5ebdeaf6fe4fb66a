// The floor every figure is measured against: an empty, fixed 731 by 545 Qt Widgets window,
// built with the same compiler, flags and Qt as the laboratory. It draws nothing of its own.
//
//   bench-floor                 a left click makes the window repaint itself whole
//   bench-floor --opens W H     a left click opens a new empty fixed window of W by H logical
//                               pixels (thrown away when it is closed), as the laboratory opens
//                               the filter box or a reminder
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 731;
constexpr int kHeight = 545;

class FloorWindow : public QWidget {
public:
    explicit FloorWindow(QSize opens) : m_opens(opens) { setFixedSize(kWidth, kHeight); }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        if (m_opens.isEmpty()) {
            update();
            return;
        }
        auto* opened = new QWidget(nullptr, Qt::Tool);
        opened->setAttribute(Qt::WA_DeleteOnClose);
        opened->setFixedSize(m_opens);
        opened->show();
    }

private:
    QSize m_opens;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QSize opens;
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--opens")) {
        opens = QSize(args[2].toInt(), args[3].toInt());
    } else if (args.size() != 1) {
        std::fprintf(stderr, "usage: bench-floor [--opens WIDTH HEIGHT]\n");
        return 2;
    }
    FloorWindow window(opens);
    window.show();
    return QApplication::exec();
}
