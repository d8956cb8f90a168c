// SPDX-License-Identifier: MIT
// The words the rules of grammar name: the modal words, the pronouns, the conjunctions.
#include "ContextWords.h"

#include "ContextText.h"

namespace kvelora::context {

namespace {

std::unordered_set<std::string> Set(std::initializer_list<std::string_view> utf8)
{
    std::unordered_set<std::string> out;
    for (const std::string_view w : utf8)
        out.insert(W(w));
    return out;
}

} // namespace

const std::unordered_set<std::string>& Modal()
{
    static const auto words = Set({ "хочу", "хочешь", "хочет", "хотим", "хотите", "хотят", "хотел",
        "хотела", "хотели", "могу", "можешь", "может", "можем", "можете", "могут", "мог", "могла",
        "могли", "смогу", "сможешь", "сможет", "сможем", "сможете", "смогут", "буду", "будешь",
        "будем", "будете", "надо", "нужно", "можно", "нельзя", "должен", "должна", "должно",
        "должны", "умею", "умеешь", "умеет", "умеют", "люблю", "любишь", "любит", "любят", "пора",
        "необходимо", "перестал", "перестала", "перестали", "продолжать", "начинаю", "начинает",
        "нравится", "хочется", "хотелось", "стоит", "пытаюсь", "пытается", "стараюсь", "старается",
        "решил", "решила", "собираюсь", "собирается", "следует", "требуется", "позволяет",
        "позволяют", "разрешается", "рекомендуется", "легко", "невозможно", "придётся", "придется",
        "приходится", "удаётся", "удается", "удалось", "некому", "нечего", "некогда", "негде",
        "некуда", "незачем", "постараюсь", "постарается", "постараемся", "попытаюсь", "попытается",
        "успел", "успела", "успели", "готов", "готова", "готовы", "вынужден", "вынуждена",
        "вынуждены", "обязан", "обязана", "обязаны", "намерен", "намерена", "намерены", "способен",
        "способна", "способны", "склонен", "склонна", "склонны", "рад", "рада", "рады", "захочется",
        "захотелось", "захочу", "захочет", "захотел", "захотела", "захотели",
        // The gerunds of wanting and trying, and the predicatives of how hard a deed is.
        "стремясь", "пытаясь", "стараясь", "желая", "собираясь", "решив", "успев", "захотев",
        "трудно", "сложно", "стыдно", "полезно", "вредно", "бесполезно", "нетрудно", "силах",
        "вправе",
        // The infinitives of wanting, trying and making do; not an infinitive as such, which
        // may be the subject of the verb after it (Курить вредит здоровью).
        "хотеть", "мочь", "смочь", "уметь", "суметь", "начать", "начинать", "стараться",
        "постараться", "пытаться", "попытаться", "перестать", "переставать", "заставить",
        "заставлять", "позволить", "позволять", "успеть", "решить", "собираться", "научиться",
        // The imperatives of trying and going on.
        "постарайся", "постарайтесь", "старайся", "старайтесь", "попробуй", "попробуйте",
        "попытайся", "попытайтесь", "перестань", "перестаньте", "стремись", "стремитесь", "учись",
        "учитесь", "научись", "научитесь", "умей", "умейте", "продолжай", "продолжайте" });
    return words;
}

const std::unordered_set<std::string>& WeakModal()
{
    static const auto words = Set({ "будет", "будут", "стал", "стала", "стало", "стали", "начал",
        "начала", "начали", "чтобы", "чтоб", "было" });
    return words;
}

const std::unordered_set<std::string>& Owners()
{
    static const auto words
        = Set({ "меня", "тебя", "него", "неё", "нее", "нас", "вас", "них", "кого", "нее", "себя" });
    return words;
}

const std::unordered_set<std::string>& FirstAndSecondPersons()
{
    static const auto words = Set({ "я", "ты", "мы", "вы" });
    return words;
}

const std::unordered_set<std::string>& ObjectPronouns()
{
    static const auto words = Set({ "себе", "себя", "мне", "меня", "тебе", "тебя", "ему", "его",
        "ей", "её", "ее", "нам", "нас", "вам", "вас", "им", "их" });
    return words;
}

const std::unordered_set<std::string>& Subjects()
{
    static const auto words = Set({ "я", "ты", "он", "она", "оно", "мы", "вы", "они" });
    return words;
}

const std::unordered_set<std::string>& ThirdPersons()
{
    static const auto words = Set({ "он", "она", "оно", "кто", "всё", "это" });
    return words;
}

const std::unordered_set<std::string>& Purposes()
{
    static const auto words = Set(
        { "способ", "средство", "путь", "желание", "умение", "искусство", "право", "возможность",
            "попытка", "стремление", "необходимость", "привычка", "надежда", "потребность",
            "решение", "обязанность", "повод", "смысл", "охота", "время", "цель", "намерение",
            "способность", "готовность", "нежелание", "неумение", "смелость", "обыкновение",
            "желания", "умения", "возможности", "попытки", "права", "привычки", "силу" });
    return words;
}

const std::unordered_set<std::string>& Weighing()
{
    static const auto words = Set({ "лучше", "легче", "проще", "труднее", "хуже", "приятнее",
        "полезнее", "важнее", "вернее" });
    return words;
}

const std::unordered_set<std::string>& Coordinating()
{
    static const auto words = Set({ "и", "или", "либо", "да" });
    return words;
}

const std::unordered_set<std::string>& Particles()
{
    static const auto words = Set({ "не", "же", "бы", "ли", "и", "тоже", "также", "всегда", "уже",
        "снова", "ещё", "еще", "только", "вообще", "ведь" });
    return words;
}

} // namespace kvelora::context
