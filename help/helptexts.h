#pragma once
// The help topics and the prose each one shows.

#include <QString>
#include <QStringList>

namespace rollvane {

// The topics, numbered as the labels of the help index.
enum class HelpTopic : int { Concept = 0, SetUp = 1, Settings = 2, Playing = 3, Intro = 4 };
constexpr int HelpTopicCount = 5;

// The paragraphs of a topic, in order.
QStringList HelpParagraphs(HelpTopic topic);

// A topic's text as its window shows it: the paragraphs joined by one empty line
// (CR LF twice), nothing before the first or after the last.
QString HelpText(HelpTopic topic);

} // namespace rollvane
