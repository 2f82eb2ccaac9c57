/*
 * Fixed lists of commonly misspelled English and French words, used as lookup input by the
 * benchmarks, plus a chooser by language code. Each list is one space-separated literal split into
 * words.
 */
#include "Misspellings.h"

namespace {

// Parts are split on single spaces and empty ones skipped, so doubled spaces are harmless.
// Adjacent literals are joined with nothing between them, though, so each line must end with a
// space or two words would merge.
QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

QStringList englishMisspellings()
{
    return words(
        "accomodate acheive adress agressive apparant arguement basicly begining beleive buisness "
        "calander catagory cemetary collegue comming commitee completly concious curiousity definately "
        "dilemna dissapoint embarass enviroment existance familar finaly foriegn freind goverment "
        "gaurd happend harrass immediatly independant interupt knowlege liason libary lisence "
        "maintainance millenium mispell neccessary noticable occassion occured occurence persistant posession "
        "prefered publically realy recieve recomend refered relevent religous rythm seperate "
        "sieze succesful supercede suprise tommorow tounge truely untill wierd wich");
}

QStringList frenchMisspellings()
{
    return words(
        "acceuil addresse aggrandir ammener apeller apercu aujourdhui bizare boulevar carrotte "
        "cauchemard comission connection dilemne dévelopement developpement envelope exercise language malgrè "
        "mourrir néamoins occurence ortographe parmis professionel quelquechose rationel réflection sattelite "
        "succés traditionel vraiement hopital tres deja apres probleme interressant nécéssaire "
        "conaissance personellement batiment fenetre bibliotèque aquérir apartement enmener farmacie rhytme "
        "médcin gouvernment francais garcon lecon recu évenement environement recomander aparaître "
        "aggréable beacoup toujour dificile ameliorer resultat qualitée bientot");
}

// Matches the code exactly: "en_US" or "EN" gets the empty list, which the memory run then
// rejects.
QStringList misspellingsIn(const QString& code)
{
    if (code == QLatin1String("en"))
        return englishMisspellings();
    if (code == QLatin1String("fr"))
        return frenchMisspellings();
    return {};
}
